// Every kind of chart over two table displays of the sample site: the job overview (bars upright and lying,
// flat and boxed, stacked; a pie and a doughnut) and the run times (a line chart of two jobs' run times over
// the week, one run a day each, over a virtual column of the start to the minute, with a target line, the gap
// between the two filled and the nightly batch window as bands). A bar that adds the jobs' average run times
// says so: each job runs once a day, so the sum is the run time a day.
#include "site_charts.h"

namespace standin {

namespace {

const char* const kJobs = R"xml(  <chart_vbar>
    <display id="OPCJOBS" name="Batch - Jobs - Job overview">
      <chart name="Jobs per application">
        <data bundle="APPLICATION" series="" sum="" assignment="auto" bundle_num_format=""/>
        <single_series legend="Jobs" color="auto"/>
        <options legend="none" style3d="0" others="1" labels="1" bundle_style="cluster" title="Jobs per application" xaxis="Application" yaxis="Jobs" fontsize="10"/>
      </chart>
      <chart name="Run time by application and class (3-D, stacked)">
        <data bundle="APPLICATION" series="CLASS" sum="AVG_RUN" assignment="auto" bundle_num_format=""/>
        <multi_series>
          <series legend="" value="" color="auto"/>
          <series legend="" value="" color="auto"/>
          <series legend="" value="" color="auto"/>
          <series legend="" value="" color="auto"/>
          <series legend="" value="" color="auto"/>
          <series legend="" value="" color="auto"/>
        </multi_series>
        <options legend="right" style3d="1" others="0" labels="0" bundle_style="stacked" title="Run time a day by application and job class (sum of average run times; each job runs once a day)" xaxis="Application" yaxis="Run time a day (h:mm:ss)" fontsize="10"/>
      </chart>
    </display>
  </chart_vbar>
  <chart_hbar>
    <display id="OPCJOBS" name="Batch - Jobs - Job overview">
      <chart name="Run time a day by class">
        <data bundle="CLASS" series="" sum="AVG_RUN" assignment="auto" bundle_num_format=""/>
        <single_series legend="Run time" color="0;128;128"/>
        <options legend="none" style3d="0" others="0" labels="1" bundle_style="cluster" title="Run time a day by job class (sum of average run times; each job runs once a day)" xaxis="Job class" yaxis="Run time a day (h:mm:ss)" fontsize="10"/>
      </chart>
      <chart name="Jobs per owner and class (3-D)">
        <data bundle="OWNER" series="CLASS" sum="" assignment="auto" bundle_num_format=""/>
        <multi_series>
          <series legend="Class A" value="A" color="46;109;180"/>
          <series legend="Class B" value="B" color="227;123;34"/>
          <series legend="Class C" value="C" color="60;154;74"/>
          <series legend="Production" value="P" color="200;58;58"/>
        </multi_series>
        <options legend="bottom" style3d="1" others="0" labels="0" bundle_style="cluster" title="Jobs per owner and job class" xaxis="Owner" yaxis="Jobs" fontsize="10"/>
      </chart>
    </display>
  </chart_hbar>
  <chart_pie>
    <display id="OPCJOBS" name="Batch - Jobs - Job overview">
      <chart name="Run time a day by application (3-D)">
        <data segment="APPLICATION" sum="AVG_RUN" assignment="auto"/>
        <segments>
          <segment legend="PAY" value="PAY" explosion="20" color="auto"/>
        </segments>
        <options legend="right" style3d="1" doughnut="0" legend_index="0" legend_value="1" legend_description="1" legend_percent="0" label_index="0" label_value="0" label_description="1" label_percent="1" title="Share of the run time a day by application" fontsize="10"/>
      </chart>
      <chart name="Jobs per class (doughnut)">
        <data segment="CLASS" sum="" assignment="auto"/>
        <options legend="bottom" style3d="0" doughnut="1" legend_index="0" legend_value="0" legend_description="1" legend_percent="1" label_index="0" label_value="1" label_description="0" label_percent="0" title="Jobs per job class" fontsize="10"/>
      </chart>
    </display>
  </chart_pie>
  <chart_line>
    <display id="GRAPHOPCRUN" name="Batch - Jobs - Run times">
      <chart name="Payments against ledger">
        <data x="STARTED" y="RUN_TIME" group="JOBNAME" num_format_x="" num_format_y="" start_time="">
          <virtual_columns>
            <virtual_column name="STARTED" fnc="LEFT(12)" base="START_STAMP" format="103"/>
          </virtual_columns>
        </data>
        <multi_curve>
          <curve legend="Payments PAYN0010" value="PAYN0010" thickness="2" mark_size="5" mark_type="circle" lncolor="dark_blue" mark_color="auto" lntype="solid" lnstyle="simple"/>
          <curve legend="Ledger LDGN0010" value="LDGN0010" thickness="2" mark_size="5" mark_type="rhombus" lncolor="brown" mark_color="black" lntype="dashed" lnstyle="simple"/>
        </multi_curve>
        <const>
          <curve legend="Target" value="00:15:00" thickness="2" lncolor="red" lntype="dotted"/>
        </const>
        <intersection>
          <area a="Payments PAYN0010" b="Ledger LDGN0010" fill_color="255;160;160" area="ab" opacity="40"/>
        </intersection>
        <vertical>
          <object type="band" color="173;216;230" format="10" num_format="" position="2026-12-14-20:00:00" frequency="1.00:00:00" width="0.04:00:00" opacity="40" zero="0"/>
          <object type="line" color="dark_gray" format="10" num_format="" position="2026-12-15-00:00:00" frequency="1.00:00:00" lntype="dotted" thickness="1"/>
        </vertical>
        <options legend="bottom" shadow="0" hmajor="1" hminor="0" hinterlacing="0" vmajor="1" vminor="0" vinterlacing="1" xaxis="Started" yaxis="Run time (hh:mm:ss)" title="Run times of a payment and a ledger job, one run a night" showdatalabels="0" textanglex="0" fontsize="10"/>
      </chart>
    </display>
  </chart_line>
)xml";

}  // namespace

QString SampleChartSettings() { return QString::fromUtf8(kJobs); }

}  // namespace standin
