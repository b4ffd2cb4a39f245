#pragma once

#include "chartholder.h"

namespace gorvenne {

// TForm3: holder of the second chart's document.
class TForm3 : public ChartHolder
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
};

} // namespace gorvenne
