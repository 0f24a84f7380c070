#pragma once
// The sample site's chart definitions, as sections of the administrator's settings file: a client that
// logs on to the stand-in finds them among its charts and keeps them in its own settings once it saves.

#include <QString>

namespace standin {

QString SampleChartSettings();

}  // namespace standin
