/*
 * Brings the items of a pregão in from a spreadsheet, or copies them from another pregão, and
 * writes them into PREGAOITEM. campos() lists the fields and colunas() lists the sheet's headings,
 * so the user can map each field to column letters. lePlanilha then checks that mapping, reads
 * each data row through a Leitor and resolves unit names. copiaPregao builds the same
 * ItemImportacao list from stored rows instead. importa orders the list, checks every record and
 * plans its item number before writing, then inserts any missing units and inserts or updates each
 * item inside one Transacao that is committed only at the end.
 */
#include "interchange/ImportaItens.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Refusal.h"
#include "core/db/Database.h"
#include "core/db/TmodVESTRA.h"
#include "core/db/Transacao.h"
#include "core/office/Planilha.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/ui/Formats.h"
#include "pregao/ItensPregao.h"

namespace {

// How a record is named in a refusal: its number and, when read from the sheet, its row.
QString identifica(const ItemImportacao& r) {
  // A positive number names the item; zero or a negative number reads as unnumbered. The sheet row
  // is appended only when linha is positive, and only lePlanilha sets it.
  QString s = r.codigoItem > 0 ? QStringLiteral("Item %1").arg(r.codigoItem)
                               : QStringLiteral("Item sem número");
  if (r.linha > 0) s += QStringLiteral(" (linha %1 da planilha)").arg(r.linha);
  return s;
}

// A cell read as a number; false when it holds something else. A blank cell is no value.
bool numero(const QVariant& v, double* valor, bool* vazio) {
  *vazio = false;
  // An invalid or null cell is a successful read with vazio set, so each caller substitutes its
  // own preset.
  if (!v.isValid() || v.isNull()) {
    *vazio = true;
    return true;
  }
  // A numeric cell must also be finite, so NaN or infinity is refused as not a number.
  if (v.typeId() == QMetaType::Double) {
    *valor = v.toDouble();
    return std::isfinite(*valor);
  }
  // Only Double and QString cells are read. Any other type, such as a date or a boolean, is
  // refused.
  if (v.typeId() != QMetaType::QString) return false;
  QString t = v.toString().trimmed();
  // Removing the currency sign lets "R$ 12" reach the parser as "12". A cell holding only "R$"
  // then counts as blank.
  t.remove(QStringLiteral("R$"));
  if (t.trimmed().isEmpty()) {
    *vazio = true;
    return true;
  }
  return Formats::parseNumber(t, valor) && std::isfinite(*valor);
}

// Reads the mapped cells of one sheet row. Each failure throws a Refusal that names the cell, for
// example column C on row 7 gives "C7".
struct Leitor {
  const PlanilhaLeitura& planilha;
  int linha;

  // The message gives the cell address, the field name, at most 40 characters of the cell's text
  // and what the field expected.
  [[noreturn]] void recusa(const CampoImportacao& c, const QVariant& v, const QString& falta) {
    throw Refusal(QStringLiteral("A célula %1%2 (%3) tem \"%4\", que não é %5. Corrija a "
                                 "planilha ou escolha outra coluna para o campo.")
                      .arg(c.celula)
                      .arg(linha)
                      .arg(c.nome, Planilha::texto(v).left(40), falta));
  }
  // Builds the address by appending the row to the column letters, so "D" on row 12 becomes "D12".
  // An address that cannot be parsed yields an invalid QVariant, which numero treats as blank.
  QVariant celula(const CampoImportacao& c) const {
    int l = 0, col = 0;
    return Planilha::leEndereco(c.celula + QString::number(linha), &l, &col)
               ? planilha.celula(l, col)
               : QVariant();
  }
  // The cell's number, or the record's preset when it is blank.
  double real(const CampoImportacao& c, double preset) {
    const QVariant v = celula(c);
    double d = 0;
    bool vazio = false;
    if (!numero(v, &d, &vazio)) recusa(c, v, QStringLiteral("um número"));
    // Example: a blank QUANTIDADE cell returns the preset 1 that lePlanilha passes.
    return vazio ? preset : d;
  }
  int inteiro(const CampoImportacao& c) {
    const QVariant v = celula(c);
    double d = 0;
    bool vazio = false;
    // Fractions such as 7.5 are refused, and so are magnitudes beyond int's range. This check runs
    // before the cast below, so int(d) cannot overflow.
    if (!numero(v, &d, &vazio) || d != std::floor(d) ||
        std::fabs(d) > double(std::numeric_limits<int>::max()))
      recusa(c, v, QStringLiteral("um número inteiro"));
    // Blank and negative values both become 0. ordena places such records after the numbered ones,
    // and importa gives them fresh numbers.
    return vazio || d < 0 ? 0 : int(d);
  }
};

// The stored state of an item already in the pregão. importa uses it to decide whether that item
// may be updated.
struct ItemExistente {
  QString situacao;
  int tipoCotacao = 0;
};

}  // namespace

namespace ImportaItens {

// There are ten fields in a fixed order. The first four (item, quantity, unit, basic name) carry
// true, the flag confereMapeamento reads as required. The last member, the column letters, starts
// empty for the user to fill.
QList<CampoImportacao> campos() {
  return {{1, QStringLiteral("CODIGOITEM"), QStringLiteral("Item"), true, {}},
          {2, QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), true, {}},
          {3, QStringLiteral("CODIGOUNIDADE"), QStringLiteral("Unidade"), true, {}},
          {4, QStringLiteral("NOMEBASICO"), QStringLiteral("Nome Básico"), true, {}},
          {5, QStringLiteral("PRECOREFERENCIA"), QStringLiteral("R$ Estimado"), false, {}},
          {6, QStringLiteral("PRECOFINAL"), QStringLiteral("R$ Final"), false, {}},
          {7, QStringLiteral("PRECOMINIMO"), QStringLiteral("R$ Mínimo"), false, {}},
          {8, QStringLiteral("REDUCAOMINIMA"), QStringLiteral("R$ Redução"), false, {}},
          {9, QStringLiteral("ESPECIFICACAO"), QStringLiteral("Especificação"), false, {}},
          {10, QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), false, {}}};
}

// The leading "Nenhum" entry has no letters, so choosing it leaves a field unmapped. It is
// followed by one entry per used column: the row-1 heading, simplified, paired with that column's
// letters.
QList<ColunaPlanilha> colunas(const PlanilhaLeitura& planilha) {
  QList<ColunaPlanilha> r{{QStringLiteral("Nenhum"), QString()}};
  for (int c = 1; c <= planilha.ultimaColuna(); ++c)
    r.append({Planilha::texto(planilha.celula(1, c)).simplified(), Planilha::coluna(c)});
  return r;
}

// Stops at the first required field that has no column. The Refusal carries that field's campo as
// its second argument.
void confereMapeamento(const QList<CampoImportacao>& campos) {
  for (const CampoImportacao& c : campos)
    if (c.obrigatorio && c.celula.trimmed().isEmpty())
      throw Refusal(QStringLiteral("O campo ") + c.nome +
                        QStringLiteral(" é obrigatório para a importação!!!"),
                    c.campo);
}

QString nomeUnidade(Database& db, const QString& codigoUnidade) {
  if (codigoUnidade.isEmpty()) return QString();
  const QVariant nome =
      db.scalar(QStringLiteral("SELECT\n  UNIDADE.NOMEUNIDADE\nFROM\n  UNIDADE\nWHERE\n"
                               "  UNIDADE.CODIGOUNIDADE = :P_CODIGOUNIDADE"),
                {{QStringLiteral("P_CODIGOUNIDADE"), codigoUnidade}});
  // When UNIDADE has no row for the code, the code itself stands in as the description.
  return nome.isValid() ? nome.toString() : codigoUnidade;
}

QList<ItemImportacao> lePlanilha(Database& db, const PlanilhaLeitura& planilha,
                                 const QList<CampoImportacao>& campos) {
  // The mapping is checked before any cell is read, so a missing required column fails before the
  // sheet is scanned.
  confereMapeamento(campos);
  QList<CampoImportacao> mapeados;
  QSet<int> colunasMapeadas;
  for (const CampoImportacao& c : campos) {
    if (c.celula.trimmed().isEmpty()) continue;
    int l = 0, col = 0;
    // Column letters are validated by parsing them as a row-1 address. The stored copy is trimmed
    // and upper-cased, and cell addresses for later rows are built from it.
    if (!Planilha::leEndereco(c.celula.trimmed() + QStringLiteral("1"), &l, &col))
      throw Refusal(QStringLiteral("A coluna \"%1\" do campo %2 não existe na planilha.")
                        .arg(c.celula, c.nome));
    CampoImportacao m = c;
    m.celula = c.celula.trimmed().toUpper();
    mapeados << m;
    // Column numbers collected here limit the formula check below to mapped columns.
    colunasMapeadas << col;
  }
  // A formula kept without its value would be read as an empty cell: refused, not guessed.
  for (const QString& endereco : planilha.formulasSemValor()) {
    int l = 0, col = 0;
    // Only data rows (row 2 and below) in mapped columns matter. A formula in the heading row or
    // in an unmapped column does not stop the import.
    if (Planilha::leEndereco(endereco, &l, &col) && l >= 2 && colunasMapeadas.contains(col))
      throw Refusal(QStringLiteral("A célula %1 tem uma fórmula cujo resultado não foi gravado no "
                                   "arquivo. Abra a planilha no Excel ou no LibreOffice, salve-a "
                                   "novamente e repita a importação.")
                        .arg(endereco));
  }
  QHash<QString, QString> unidades;  // code → description, read once per code
  QList<ItemImportacao> lista;
  // Row 1 holds the headings. Every row down to the last used one is a candidate record.
  for (int linha = 2; linha <= planilha.ultimaLinha(); ++linha) {
    Leitor leitor{planilha, linha};
    bool algum = false;
    for (const CampoImportacao& c : mapeados) {
      const QVariant v = leitor.celula(c);
      // A row counts only when some mapped cell has non-blank text. Fully blank rows are skipped
      // and produce no record.
      if (v.isValid() && !Planilha::texto(v).trimmed().isEmpty()) algum = true;
    }
    if (!algum) continue;
    ItemImportacao r;
    r.linha = linha;
    // A field that is not mapped keeps the default from ItemImportacao.
    for (const CampoImportacao& c : mapeados) {
      if (c.campo == QLatin1String("CODIGOITEM"))
        r.codigoItem = leitor.inteiro(c);
      else if (c.campo == QLatin1String("QUANTIDADE"))
        r.quantidade = leitor.real(c, 1);
      else if (c.campo == QLatin1String("CODIGOUNIDADE"))
        r.codigoUnidade = Planilha::texto(leitor.celula(c)).trimmed();
      else if (c.campo == QLatin1String("NOMEBASICO"))
        r.nomeBasico = Planilha::texto(leitor.celula(c)).trimmed();
      else if (c.campo == QLatin1String("PRECOREFERENCIA"))
        r.precoReferencia = leitor.real(c, 0);
      else if (c.campo == QLatin1String("PRECOFINAL"))
        r.precoFinal = leitor.real(c, 0);
      else if (c.campo == QLatin1String("PRECOMINIMO")) {
        // NaN is the blank marker here, so a missing minimum price stays a null QVariant instead
        // of becoming 0.
        const double v = leitor.real(c, std::numeric_limits<double>::quiet_NaN());
        r.precoMinimo = std::isnan(v) ? QVariant() : QVariant(v);
      } else if (c.campo == QLatin1String("REDUCAOMINIMA"))
        r.reducaoMinima = leitor.real(c, 0);
      else if (c.campo == QLatin1String("ESPECIFICACAO"))
        r.especificacao = Planilha::texto(leitor.celula(c));
      else if (c.campo == QLatin1String("OBSERVACAO"))
        r.observacao = Planilha::texto(leitor.celula(c));
    }
    // Each distinct unit code is looked up once per sheet. The cache also keeps the
    // code-as-description fallback.
    if (!r.codigoUnidade.isEmpty()) {
      auto it = unidades.find(r.codigoUnidade);
      if (it == unidades.end())
        it = unidades.insert(r.codigoUnidade, nomeUnidade(db, r.codigoUnidade));
      r.nomeUnidade = it.value();
    }
    lista << r;
  }
  // The list is returned already ordered by item number, with unnumbered records last.
  ordena(lista);
  return lista;
}

// Copies every item of another pregão of the same body into import records, showing progress per
// item.
QList<ItemImportacao> copiaPregao(TmodVESTRA& dm, int codigoOrgao, int codigoPregaoOrigem) {
  Database& db = dm.db();
  const QVariantMap p{{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                      {QStringLiteral("P_CODIGOPREGAO"), codigoPregaoOrigem}};
  // The count only sizes the progress bar and is read with a separate query before the rows.
  const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PREGAOITEM\n"
                                         "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                         "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                          p)
                    .toInt();
  // The destructor calls progressFinish on every exit, including an exception thrown by the query
  // below.
  struct Fecha {
    TmodVESTRA& dm;
    ~Fecha() { dm.progressFinish(); }
  } fecha{dm};
  dm.progressStart(n);
  QSqlQuery q = db.exec(
      QStringLiteral("SELECT\n  PREGAOITEM.*,\n  UNIDADE.NOMEUNIDADE\nFROM\n  PREGAOITEM\n"
                     "  LEFT JOIN UNIDADE ON UNIDADE.CODIGOUNIDADE = PREGAOITEM.CODIGOUNIDADE\n"
                     "WHERE\n  PREGAOITEM.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND PREGAOITEM.CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY\n  PREGAOITEM.CODIGOORGAO,\n  PREGAOITEM.CODIGOPREGAO,\n"
                     "  PREGAOITEM.CODIGOITEM"),
      p);
  QList<ItemImportacao> lista;
  while (q.next()) {
    ItemImportacao r;
    const auto v = [&q](const char* c) { return q.value(QLatin1String(c)); };
    r.codigoItem = v("CODIGOITEM").toInt();
    r.quantidade = v("QUANTIDADE").toDouble();
    r.codigoUnidade = v("CODIGOUNIDADE").toString();
    r.nomeBasico = v("NOMEBASICO").toString();
    r.reducaoMinima = v("REDUCAOMINIMA").toDouble();
    r.precoReferencia = v("PRECOREFERENCIA").toDouble();
    r.precoFinal = v("PRECOFINAL").toDouble();
    // A null PRECOMINIMO stays null, so "no minimum" is not turned into zero.
    r.precoMinimo = v("PRECOMINIMO").isNull() ? QVariant() : QVariant(v("PRECOMINIMO").toDouble());
    r.especificacao = v("ESPECIFICACAO").toString();
    r.criterioJulgamento = v("CRITERIOJULGAMENTO").isNull() ? QVariant() : v("CRITERIOJULGAMENTO");
    // Any value other than "S" is normalised to "N".
    r.itemComposto = v("ITEMCOMPOSTO").toString() == QLatin1String("S") ? QStringLiteral("S")
                                                                        : QStringLiteral("N");
    // The LEFT JOIN leaves NOMEUNIDADE null when the unit is missing, and the code is shown
    // instead.
    r.nomeUnidade = v("NOMEUNIDADE").isNull() ? r.codigoUnidade : v("NOMEUNIDADE").toString();
    r.observacao = v("OBSERVACAO").toString();
    // A null TIPOCOTACAO is taken as 1. copiaPregao never sets linha on these records.
    r.tipoCotacao = v("TIPOCOTACAO").isNull() ? 1 : v("TIPOCOTACAO").toInt();
    dm.progressStep(QStringLiteral("Importando item: ") + QString::number(r.codigoItem));
    lista << r;
  }
  return lista;
}

// Numbered records come first, in ascending order, and unnumbered ones (code 0 or less) come
// after. stable_sort keeps the incoming order among equals. Example: codes 5, 0, 2, 0 become 2, 5,
// then both 0s in their original order.
void ordena(QList<ItemImportacao>& lista) {
  std::stable_sort(lista.begin(), lista.end(),
                   [](const ItemImportacao& a, const ItemImportacao& b) {
                     if ((a.codigoItem > 0) != (b.codigoItem > 0)) return a.codigoItem > 0;
                     return a.codigoItem > 0 && a.codigoItem < b.codigoItem;
                   });
}

Resultado importa(TmodVESTRA& dm, int codigoOrgao, int codigoPregao, QList<ItemImportacao> lista,
                  bool apenasAtualizar, const std::function<void(int)>& passo) {
  Database& db = dm.db();
  // Ordering first makes the index in a refusal and the index into plano refer to the same
  // position in the sorted list.
  ordena(lista);
  const QVariantMap chavePregao{{QStringLiteral("P_CODIGOORGAO"), codigoOrgao},
                                {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}};

  // --- every record checked before the first write ---
  // A refusal names the record and carries its position in the ordered list.
  const auto recusa = [&lista](int i, const QString& motivo) {
    // The second Refusal argument is the record's position in the ordered list, as text.
    throw Refusal(identifica(lista.at(i)) + QStringLiteral(": ") + motivo, QString::number(i));
  };
  for (int i = 0; i < lista.size(); ++i) {
    const ItemImportacao& r = lista.at(i);
    if (r.nomeBasico.trimmed().isEmpty()) recusa(i, QStringLiteral("informe o Nome Básico."));
    // The limits are 100 characters for the basic name and 20 for the trimmed unit code.
    if (r.nomeBasico.size() > 100)
      recusa(i, QStringLiteral("o Nome Básico tem %1 caracteres; o máximo é 100.")
                    .arg(r.nomeBasico.size()));
    if (r.codigoUnidade.trimmed().isEmpty()) recusa(i, QStringLiteral("informe a Unidade."));
    if (r.codigoUnidade.trimmed().size() > 20)
      recusa(i, QStringLiteral("o código da unidade \"%1\" tem mais de 20 caracteres.")
                    .arg(r.codigoUnidade.trimmed()));
  }
  // Holds the items already stored for this body and pregão, keyed by item number.
  QHash<int, ItemExistente> existentes;
  {
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOITEM, SITUACAOITEM, TIPOCOTACAO\n"
                                         "FROM PREGAOITEM\n"
                                         "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                                         "  AND CODIGOPREGAO = :P_CODIGOPREGAO"),
                          chavePregao);
    while (q.next())
      existentes.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toInt()});
  }
  // Numbers are per pregão code (unique over all bodies), as when an item is saved by hand.
  int maximo = db.scalar(QStringLiteral("SELECT MAX(CODIGOITEM) FROM PREGAOITEM\n"
                                        "WHERE CODIGOPREGAO = :P_CODIGOPREGAO"),
                         chavePregao)
                   .toInt();
  // When the pregão already has bids, every record that would be inserted is refused.
  const bool temLance = PregaoTemLance(db, codigoPregao);
  struct Plano {
    int codigo;
    bool novo;
  };
  QList<Plano> plano;
  QSet<int> usados;
  // usados starts with the stored codes and grows with each code planned below.
  for (auto it = existentes.cbegin(); it != existentes.cend(); ++it) usados << it.key();
  for (int i = 0; i < lista.size(); ++i) {
    const ItemImportacao& r = lista.at(i);
    // The update path needs apenasAtualizar and a positive code already in usados. A code repeated
    // in the list takes this path on its second occurrence, so that record updates the row its
    // first occurrence inserts.
    if (apenasAtualizar && r.codigoItem > 0 && usados.contains(r.codigoItem)) {
      const auto e = existentes.constFind(r.codigoItem);
      if (e != existentes.cend()) {  // an item stored before this import
        // A stored item can be updated only while its situation is "AN". A change of quotation
        // type is refused when the item already has bids, and only the message's text before the
        // first '\r' is used.
        if (e->situacao != QLatin1String("AN")) recusa(i, MensagemSomenteAndamento());
        if (e->tipoCotacao != r.tipoCotacao && ItemTemLance(db, codigoPregao, r.codigoItem))
          recusa(i, MensagemCotacaoComLance().section(QLatin1Char('\r'), 0, 0));
      }
      plano.append({r.codigoItem, false});
      continue;
    }
    if (temLance) recusa(i, MensagemInclusaoComLance());
    // Without apenasAtualizar, each record gets the next number after the maximum: a maximum of 12
    // and three records give 13, 14 and 15. With it, an unstored positive code keeps its number
    // and raises the maximum. A maximum of 12 with records 20 and 0 gives 20, then 21.
    const int codigo = apenasAtualizar && r.codigoItem > 0 ? r.codigoItem : ++maximo;
    maximo = qMax(maximo, codigo);
    usados << codigo;
    plano.append({codigo, true});
  }

  // --- the writes, all or nothing ---
  Resultado resultado;
  // Writes start only after every record has passed the checks above. commit is reached only after
  // the last write.
  Transacao t(db);
  QSet<QString> unidadesVistas;
  for (int i = 0; i < lista.size(); ++i) {
    const ItemImportacao& r = lista.at(i);
    const QString unidade = r.codigoUnidade.trimmed();
    // Each distinct unit is checked once per run. A missing unit is inserted with its description,
    // or its code when the description is blank, cut to 50 characters.
    if (!unidadesVistas.contains(unidade)) {
      unidadesVistas << unidade;
      const QVariantMap u{{QStringLiteral("P_CODIGOUNIDADE"), unidade}};
      if (!db.scalar(QStringLiteral("SELECT COUNT(*) FROM UNIDADE\n"
                                    "WHERE CODIGOUNIDADE = :P_CODIGOUNIDADE"),
                     u)
               .toInt()) {
        const QString nome = r.nomeUnidade.trimmed().isEmpty() ? unidade : r.nomeUnidade.trimmed();
        db.exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE)\n"
                               "VALUES (:P_CODIGOUNIDADE, :P_NOMEUNIDADE)"),
                {{QStringLiteral("P_CODIGOUNIDADE"), unidade},
                 {QStringLiteral("P_NOMEUNIDADE"), nome.left(50)}});
        ++resultado.unidades;
      }
    }
    QVariantMap v = chavePregao;
    v.insert(QStringLiteral("P_CODIGOITEM"), plano.at(i).codigo);
    v.insert(QStringLiteral("P_QUANTIDADE"), r.quantidade);
    v.insert(QStringLiteral("P_CODIGOUNIDADE"), unidade);
    v.insert(QStringLiteral("P_NOMEBASICO"), r.nomeBasico.trimmed());
    v.insert(QStringLiteral("P_REDUCAOMINIMA"), r.reducaoMinima);
    v.insert(QStringLiteral("P_PRECOREFERENCIA"), r.precoReferencia);
    v.insert(QStringLiteral("P_PRECOFINAL"), r.precoFinal);
    // A blank price is bound as a typed null Double, so the column receives NULL.
    v.insert(QStringLiteral("P_PRECOMINIMO"),
             r.precoMinimo.isNull() ? QVariant(QMetaType(QMetaType::Double)) : r.precoMinimo);
    v.insert(QStringLiteral("P_ESPECIFICACAO"), r.especificacao);
    v.insert(QStringLiteral("P_CRITERIOJULGAMENTO"), r.criterioJulgamento.isNull()
                                                         ? QVariant(QMetaType(QMetaType::Int))
                                                         : r.criterioJulgamento);
    v.insert(QStringLiteral("P_ITEMCOMPOSTO"),
             r.itemComposto == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
    v.insert(QStringLiteral("P_OBSERVACAO"), r.observacao);
    // A quotation type of zero or less is stored as 1.
    v.insert(QStringLiteral("P_TIPOCOTACAO"), r.tipoCotacao > 0 ? r.tipoCotacao : 1);
    // plano was built in the same order as lista, so index i gives this record's number and
    // whether it is new.
    if (plano.at(i).novo) {
      // New rows start in situation 'AN', the same situation the update check requires.
      db.exec(QStringLiteral(
                  "INSERT INTO PREGAOITEM\n"
                  "  (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, QUANTIDADE, CODIGOUNIDADE,\n"
                  "  NOMEBASICO, REDUCAOMINIMA, PRECOREFERENCIA, PRECOFINAL, PRECOMINIMO,\n"
                  "  ESPECIFICACAO, CRITERIOJULGAMENTO, ITEMCOMPOSTO, OBSERVACAO, TIPOCOTACAO,\n"
                  "  SITUACAOITEM)\n"
                  "VALUES\n"
                  "  (:P_CODIGOORGAO, :P_CODIGOPREGAO, :P_CODIGOITEM, :P_QUANTIDADE,\n"
                  "  :P_CODIGOUNIDADE, :P_NOMEBASICO, :P_REDUCAOMINIMA, :P_PRECOREFERENCIA,\n"
                  "  :P_PRECOFINAL, :P_PRECOMINIMO, :P_ESPECIFICACAO, :P_CRITERIOJULGAMENTO,\n"
                  "  :P_ITEMCOMPOSTO, :P_OBSERVACAO, :P_TIPOCOTACAO, 'AN')"),
              v);
      ++resultado.incluidos;
    } else {
      // An update leaves SITUACAOITEM as stored.
      db.exec(QStringLiteral("UPDATE PREGAOITEM SET\n"
                             "  QUANTIDADE = :P_QUANTIDADE,\n"
                             "  CODIGOUNIDADE = :P_CODIGOUNIDADE,\n"
                             "  NOMEBASICO = :P_NOMEBASICO,\n"
                             "  REDUCAOMINIMA = :P_REDUCAOMINIMA,\n"
                             "  PRECOREFERENCIA = :P_PRECOREFERENCIA,\n"
                             "  PRECOFINAL = :P_PRECOFINAL,\n"
                             "  PRECOMINIMO = :P_PRECOMINIMO,\n"
                             "  ESPECIFICACAO = :P_ESPECIFICACAO,\n"
                             "  CRITERIOJULGAMENTO = :P_CRITERIOJULGAMENTO,\n"
                             "  ITEMCOMPOSTO = :P_ITEMCOMPOSTO,\n"
                             "  OBSERVACAO = :P_OBSERVACAO,\n"
                             "  TIPOCOTACAO = :P_TIPOCOTACAO\n"
                             "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                             "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                             "  AND CODIGOITEM = :P_CODIGOITEM"),
              v);
      ++resultado.atualizados;
    }
    // passo receives how many records have been written so far, counting from 1.
    if (passo) passo(i + 1);
  }
  t.commit();
  return resultado;
}

}  // namespace ImportaItens
