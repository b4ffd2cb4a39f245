#pragma once

#include "chartholder.h"

namespace gorvenne {

// TForm2: holder of the first chart's document.
class TForm2 : public ChartHolder
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
};

} // namespace gorvenne
