#pragma once
// The ranking graph: the points of a movement ranking (RankingPoints.h) drawn as
// columns or as a pie; a double click prints the picture on a portrait page.
//
// The ranking screen sorts its grdconsulta by the share (column 9) descending and
// opens the graph under its caption:
//
//     OpenRankingGraph(this, QStringLiteral("ABC Movimentação para Produção por Código de Item"),
//                      QStringLiteral("mnuGemQXEstEst"));
//
// Names, labels and values are taken together when the graph loads, so sorting or
// closing the ranking screen afterwards cannot change or break the graph. A second
// request reloads the open graph from the screen that asked.
#include "dialogs/RankingPoints.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class Screen;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QToolButton;

// The colour of a point: a fixed table of 16, the point's number choosing, 7 (white)
// replaced by 0.
QColor RankingPointColor(int pointNumber);

// A child window of the main window that keeps the active screen as it was: the
// graph is not a screen of its own.
class frmGEMQXGraf : public QWidget {
    Q_OBJECT
public:
    enum class View { None, Columns, Pie };

    frmGEMQXGraf();

    // Takes the points from the caller's grdconsulta and draws the second view; fewer
    // than two ranked rows give "Dados insuficientes para gerar um grafico" and an empty
    // chart with both view buttons disabled. False after an unexpected error, which
    // ends the program.
    bool load(Screen* caller);
    // "Grafico de Colunas" and "Grafico de Linhas" (drawn as a pie).
    void drawColumnChart();
    void drawLineChart();
    // The double click on the chart.
    void printChart();

    const QList<RankingPoint>& points() const { return points_; }
    View view() const { return view_; }
    QString leftTitle() const;
    QString bottomTitle() const;
    QChart* chart() const;

    QWidget* grpConsulta;
    QToolButton* cmdColuna;
    QToolButton* cmdLinha;
    QPushButton* cmdFim;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void closeWindow();
    void showChart(QChart* chart);
    void showTitles(const QString& left, const QString& bottom);

    QChartView* chartView_;
    QLabel* leftTitle_;
    QLabel* bottomTitle_;
    QList<RankingPoint> points_;
    View view_ = View::None;
    bool placed_ = false;  // placed, sized and rescaled at the first load
};

extern const QString kGraphTooFewRows;

// Opens the graph for a ranking screen, or reloads the open one: the caller and its
// menu item are disabled while the graph loads and enabled again at once.
frmGEMQXGraf* OpenRankingGraph(Screen* caller, const QString& caption, const QString& menuItem = QString());
