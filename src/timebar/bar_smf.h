#pragma once
// The SMF job run-time kind of the time-bar control. Its rows carry four durations; a server whose CUSTPARM
// capability is "SMFPARM:OUTPRECFULL" delivers them in hundredths, which the kind divides by 100 (rounded
// half up) before a row is grouped and turned into bars.

#include "timebar/bar_ctrl.h"

namespace timebar {

inline const QString kSmfScaling = QStringLiteral("SMFPARM:OUTPRECFULL");

// Divides SMFDURATION, SMFTWAIT, SMFWAITENQ and SMFWAITDEV in place when the capability asks for it (exact,
// case-sensitive). Computed in 64 bits so that values near the 32-bit limit do not overflow; an empty field
// or one the record lacks stays as it is.
void ScaleSmfDurations(CRecordData& record, const QString& custparm);
// The same for one field named `column`; false when it is none of the four or the capability does not ask.
bool ScaleSmfDuration(const QString& column, CRecordData::CField& field, const QString& custparm);

}  // namespace timebar

class CBarCtrlGraphSmfJobruntimes : public CBarCtrl {
    Q_OBJECT
public:
    using CBarCtrl::CBarCtrl;
    static std::unique_ptr<CBarCtrl> Create(BarCtrlHost* host, const ResultSource* source);

protected:
    // The capability is read again for every row: the connection may change between two builds.
    void PrepareRecord(CRecordData& record) override;
    // The table's cells show the scaled durations as the bars do.
    void PrepareCell(const QString& column, CRecordData::CField& field) const override;

private:
    QString Custparm() const;
};
