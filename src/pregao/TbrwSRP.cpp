/*
 * Builds the price-registration browse list on top of TbrwSelecao. lista describes the chooser,
 * the grid and the display-only fields, and it points the search at consulta. consulta turns one
 * chooser entry and the typed text into a bound condition for RelatoriosDados::sqlRegistroPrecos.
 * The constructor adds a hidden panel below the grid with a second record set that reads the
 * current row's PREGAO row. m_expandido decides whether that panel shows and which mark the
 * current row draws. mostraPregao runs on row changes and rereads the panel, and eventFilter turns
 * the + and - keys and clicks on the mark into setExpandido.
 */
#include "pregao/TbrwSRP.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/Settings.h"
#include "core/db/TmodVESTRA.h"
#include "core/ui/RecordSetModel.h"
#include "pregao/RelatoriosDados.h"
#include "registers/BrowseQuery.h"

namespace {

// The chooser's entries and the columns they search; the first is the pregão's code.
struct Entrada {
  // The caption shown in the chooser.
  const char* caption;
  // A table-qualified column. The part after the dot also names the bind parameter.
  const char* coluna;
};
// The order matters: consulta treats index 0 as the numeric pregão code, and kNomeBasico must
// point at the "Nome Básico" entry.
const Entrada kEntradas[] = {
    {"Código do Pregão", "PREGAOITEM.CODIGOPREGAO"}, {"Número do Pregão", "PREGAO.NUMEROPREGAO"},
    {"Número do Processo", "PREGAO.NUMEROPROCESSO"}, {"Nome Básico", "PREGAOITEM.NOMEBASICO"},
    {"Razão Social", "FORNECEDOR.RAZAOSOCIAL"},      {"Nome da Marca", "PREGAOPROPOSTA.NOMEMARCA"}};
// The index in kEntradas of the entry the chooser starts on.
constexpr int kNomeBasico = 3;

// A field of a data module record set, for a list that only shows it.
FieldDef campo(TmodVESTRA& dm, const char* recordSet, const char* nome) {
  // Copies the data module's definition of the field, then drops its validation and key membership
  // and marks it joined, because this list only displays it.
  FieldDef f = dm.cds(QString::fromLatin1(recordSet)).field(QString::fromLatin1(nome));
  f.validate = nullptr;
  f.inKey = false;
  f.joined = true;
  return f;
}

QList<FieldDef> camposDaLista(TmodVESTRA& dm) {
  QList<FieldDef> fields;
  for (const char* nome :
       {"CODIGOORGAO", "CODIGOPREGAO", "OBJETO", "DATAPREGAO", "CODIGOSITUACAOPREGAO",
        "NUMEROPROCESSO", "NUMEROPREGAO", "CODIGOMODALIDADE"})
    fields << campo(dm, "cdsPregao", nome);
  fields << campo(dm, "cdsModalidade", "NOMEMODALIDADE");
  for (const char* nome :
       {"CODIGOITEM", "CODIGOUNIDADE", "QUANTIDADE", "NOMEBASICO", "TIPOCOTACAO"})
    fields << campo(dm, "cdsPregaoItem", nome);
  fields << campo(dm, "cdsFornecedor", "CODIGOFORNECEDOR")
         << campo(dm, "cdsFornecedor", "RAZAOSOCIAL")
         << campo(dm, "cdsPregaoProposta", "NOMEMARCA");
  // VALORMINIMO has no data module field, so it is defined here as a joined Float with no other
  // settings.
  FieldDef minimo;
  minimo.name = QStringLiteral("VALORMINIMO");
  minimo.type = FieldType::Float;
  minimo.joined = true;
  fields << minimo;
  // Only Float fields get a display format. VALORMINIMO always gets six decimals, any field whose
  // name contains QUANTIDADE gets the quantity decimals, and every other Float field gets the
  // money decimals.
  for (FieldDef& f : fields) {
    if (f.type != FieldType::Float) continue;
    f.displayFormat = f.name == QStringLiteral("VALORMINIMO")
                          ? QStringLiteral("#,##0.000000")
                          : Settings::displayFormat(f.name.contains(QStringLiteral("QUANTIDADE"))
                                                        ? dm.config.DECIMAIS_QTD
                                                        : dm.config.DECIMAIS);
  }
  return fields;
}

// The expand mark of the "Pregão" column: a small box with "+" (collapsed) or "−" (expanded).
QPixmap marca(bool expandido) {
  // The pixmap is 11 by 11 pixels and transparent. It holds a box outline on its edges and a
  // horizontal bar at y 5 in both states; a vertical bar at x 5, drawn only when collapsed,
  // completes the plus.
  QPixmap p(11, 11);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QColor(90, 90, 90));
  g.setBrush(Qt::white);
  g.drawRect(0, 0, 10, 10);
  g.drawLine(3, 5, 7, 5);
  if (!expandido) g.drawLine(5, 3, 5, 7);
  return p;
}
// A press whose x lies less than 18 pixels from the cell's left edge counts as a click on the
// mark.
constexpr int kLarguraMarca = 18;  // the mark's part of the cell, from its left edge

}  // namespace

RegisterList TbrwSRP::lista(TmodVESTRA& dm) {
  RegisterList l;
  l.className = QStringLiteral("TbrwSRP");
  l.caption = QStringLiteral("Registro de Preços");
  l.table = QStringLiteral("PREGAOITEM");
  l.key = QStringLiteral("CODIGOPREGAO");
  for (const Entrada& e : kEntradas)
    l.chooser << ChooserEntry{QString::fromUtf8(e.caption), QString::fromLatin1(e.coluna), {}};
  l.preselected = kNomeBasico;
  l.grid = {{QStringLiteral("CODIGOPREGAO"), QStringLiteral("Pregão"), 70},
            {QStringLiteral("CODIGOITEM"), QStringLiteral("Item"), 50},
            {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 100},
            {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("Unidade"), 60},
            {QStringLiteral("NOMEBASICO"), QStringLiteral("Nome Básico"), 300},
            {QStringLiteral("NOMEMARCA"), QStringLiteral("Marca"), 140},
            {QStringLiteral("VALORMINIMO"), QStringLiteral("R$ Mínimo"), 120},
            {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Fornecedor"), 260}};
  l.waitMessage = QStringLiteral("Registro de Preços");
  // The list allows no maintenance and no "Em partes" matching, because it is a read-only browse.
  l.maintenance = false;
  l.emPartes = false;
  l.fields = camposDaLista(dm);
  l.statement = &TbrwSRP::consulta;
  return l;
}

Statement TbrwSRP::consulta(int entry, const QString& expression) {
  // The text is trimmed first, so text made only of spaces is refused like empty text.
  const QString typed = expression.trimmed();
  if (typed.isEmpty()) throw Refusal(QStringLiteral("Informe alguma expressão de pesquisa"));
  const QString coluna = QString::fromLatin1(kEntradas[entry].coluna);
  // The parameter is named P_ plus the column without its table; for example,
  // PREGAOITEM.NOMEBASICO gives P_NOMEBASICO.
  const QString holder = QStringLiteral("P_") + coluna.section(QLatin1Char('.'), 1);
  Statement st;
  QString condicao;
  // Entry 0 compares the code exactly and binds an int. For example, "15" binds 15, while "15a"
  // fails toInt and is refused.
  if (entry == 0) {
    condicao = QStringLiteral("  AND %1 = :%2").arg(coluna, holder);
    bool ok = false;
    const int codigo = typed.toInt(&ok);
    if (!ok)
      throw Refusal(
          QStringLiteral("O Código do Pregão deve ser um número; informe somente algarismos."));
    st.params.insert(holder, codigo);
  } else {
    // Both sides upper-cased by the engine, so that accented letters match whatever their
    // case; the typed % and _ match themselves.
    condicao = QStringLiteral("  AND UPPER(%1) LIKE UPPER(%2)")
                   .arg(coluna, BrowseQuery::boundText(holder)) +
               BrowseQuery::likeEscape();
    // The pattern is built by BrowseQuery from the typed text and bound as a parameter value; it
    // is not placed in the SQL text.
    st.params.insert(holder, BrowseQuery::textParam(BrowseQuery::likePattern(typed, true)));
  }
  // The single condition goes to the shared report statement, which places it in its WHERE clause.
  st.sql = RelatoriosDados::sqlRegistroPrecos({condicao});
  return st;
}

TbrwSRP::TbrwSRP(TmodVESTRA& dm, QWidget* parent) : TbrwSelecao(dm, lista(dm), parent), m_dm(dm) {
  // The row's pregão, below the grid while a row is expanded.
  QList<FieldDef> fields;
  for (const char* nome : {"CODIGOORGAO", "CODIGOPREGAO", "OBJETO", "DATAPREGAO", "HORAPREGAO",
                           "NUMEROPROCESSO", "NUMEROPREGAO"})
    fields << campo(dm, "cdsPregao", nome);
  // This record set is separate from the list's result and takes the parameters CODIGOORGAO and
  // CODIGOPREGAO, so the panel reads one PREGAO row without moving the list.
  m_pregao = std::make_unique<RecordSet>(
      dm.db(), QStringLiteral("PregaoSRP"), QStringLiteral("PREGAO"),
      QStringLiteral("SELECT * FROM PREGAO WHERE CODIGOORGAO = :CODIGOORGAO AND CODIGOPREGAO = "
                     ":CODIGOPREGAO"),
      fields);
  m_modelPregao = new RecordSetModel(
      *m_pregao,
      {{QStringLiteral("CODIGOPREGAO"), QStringLiteral("ID"), 60},
       {QStringLiteral("OBJETO"), QStringLiteral("Objeto"), 420},
       {QStringLiteral("DATAPREGAO"), QStringLiteral("Data"), 90},
       {QStringLiteral("HORAPREGAO"), QStringLiteral("Hora"), 70},
       {QStringLiteral("NUMEROPROCESSO"), QStringLiteral("Processo"), 120},
       {QStringLiteral("NUMEROPREGAO"), QStringLiteral("Nº Licitação/Pregão"), 140}},
      this);
  m_pnlPregao = new QWidget(this);
  m_pnlPregao->setObjectName(QStringLiteral("pnlPregao"));
  auto* vl = new QVBoxLayout(m_pnlPregao);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->setSpacing(1);
  auto* titulo = new QLabel(QStringLiteral("Pregão da linha"), m_pnlPregao);
  titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
  m_gridPregao = new QTableView(m_pnlPregao);
  m_gridPregao->setObjectName(QStringLiteral("grdPregao"));
  bindGrid(m_gridPregao, m_modelPregao);
  m_gridPregao->verticalHeader()->hide();
  m_gridPregao->setFocusPolicy(Qt::NoFocus);
  // The fixed height fits the header plus two rows at the grid's row height, which is the font
  // height plus 6.
  m_gridPregao->setFixedHeight(m_gridPregao->horizontalHeader()->sizeHint().height() +
                               2 * (m_gridPregao->fontMetrics().height() + 6));
  vl->addWidget(titulo);
  vl->addWidget(m_gridPregao);
  // The panel stays hidden until a row is expanded.
  m_pnlPregao->hide();
  // The panel goes right below the list's grid only when the base class's layout is a QVBoxLayout.
  // Otherwise it is put in no layout.
  if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
    box->insertWidget(box->indexOf(grid()) + 1, m_pnlPregao);

  // Only the CODIGOPREGAO column gets a mark. The current row shows the minus while the list is
  // expanded, and every other row always shows the plus.
  model()->decoration = [this](int row, const QString& field) -> QVariant {
    if (field != QStringLiteral("CODIGOPREGAO")) return {};
    return marca(m_expandido && row == selecao().result().recNo());
  };
  // The viewport receives the mouse presses and the grid receives the key presses, so both need
  // this filter.
  grid()->viewport()->installEventFilter(this);
  grid()->installEventFilter(this);
  RecordSet& result = selecao().result();
  // Moving the current row or reloading the result rereads the pregão and repaints the marks.
  connect(&result, &RecordSet::currentChanged, this, &TbrwSRP::mostraPregao);
  connect(&result, &RecordSet::dataReset, this, &TbrwSRP::mostraPregao);

  findChild<QComboBox*>(QStringLiteral("cbxCampo"))->setFocus();
}

TbrwSRP::~TbrwSRP() = default;

void TbrwSRP::setExpandido(bool expandido) {
  // A call with the current state does nothing, which avoids a needless reread.
  if (m_expandido == expandido) return;
  m_expandido = expandido;
  m_pnlPregao->setVisible(expandido);
  mostraPregao();
}

void TbrwSRP::mostraPregao() {
  grid()->viewport()->update();  // the expand marks follow the current row
  // The record set is closed first in every case, so a collapsed list, or one with no current row,
  // leaves the panel's grid empty.
  m_pregao->close();
  const RecordSet& rs = selecao().result();
  if (!m_expandido || !rs.isOpen() || rs.recNo() < 0) return;
  m_pregao->setParam(QStringLiteral("CODIGOORGAO"), rs.value(QStringLiteral("CODIGOORGAO")));
  m_pregao->setParam(QStringLiteral("CODIGOPREGAO"), rs.value(QStringLiteral("CODIGOPREGAO")));
  m_pregao->open();
}

bool TbrwSRP::eventFilter(QObject* watched, QEvent* event) {
  // "+" and "-" on the grid expand and collapse the current row; a click on the mark of the
  // "Pregão" column toggles its row.
  if (watched == grid() && event->type() == QEvent::KeyPress) {
    // The keys are taken only after a search that found rows. Otherwise they fall through to the
    // base filter and the grid.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && selecao().searched() &&
        !selecao().result().isEmpty()) {
      setExpandido(key == Qt::Key_Plus);
      return true;
    }
  } else if (watched == grid()->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = grid()->indexAt(pos);
    // Column 0 is the "Pregão" column, which comes first in the grid list.
    if (index.isValid() && index.column() == 0 &&
        pos.x() < grid()->visualRect(index).left() + kLarguraMarca) {
      // A click on another row's mark moves to that row and expands it. A click on the current
      // row's mark toggles the state; for example, when row 2 is current and expanded, outraLinha
      // is false and !m_expandido is false, so the row collapses.
      const bool outraLinha = index.row() != selecao().result().recNo();
      selecao().result().moveTo(index.row());
      setExpandido(outraLinha || !m_expandido);
      // Consuming the press keeps the view from also acting on it.
      return true;
    }
  }
  return TbrwSelecao::eventFilter(watched, event);
}
