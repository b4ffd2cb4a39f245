#pragma once

// TForm1: the selector window. A borderless 260 x 247 window cut to the shape
// of its balloon picture, with a radio group of five choices and the
// "Ejercer" button that carries out the chosen one.

#include <functional>
#include <QWidget>

class QPushButton;

namespace gorvenne {

class RadioGroup;
class TCoolForm;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // What choices 3 and 4 open: the first and the second chart's preview.
    // Each call returns once its preview window has closed.
    using ChartPreview = std::function<void()>;
    void setChartPreviews(ChartPreview first, ChartPreview second);

    void setVisible(bool visible) override;

    TCoolForm *CoolForm2;
    RadioGroup *RadioGroup1;
    QPushButton *BitBtn1;

public slots:
    void RadioGroup1Click();
    void LedButton2Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ChartPreview m_firstPreview;
    ChartPreview m_secondPreview;
    bool m_placed = false;
};

} // namespace gorvenne
