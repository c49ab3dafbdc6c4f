/*
 * Turns a pregão into a proposal workbook for suppliers and reads the filled workbook back into
 * the database. MapaProposta::le reads the cell addresses of PROPOSTA.INI into a map that both
 * directions share: Exporta fills a copy of the template with the pregão's header and one row per
 * item in progress, creating the default template when it is missing. Le reads the supplier,
 * representative and item rows back through the same map into a PropostaLida, and Importa writes
 * it in a fixed order: supplier, representative, the link between them, the credentialing and then
 * the proposals. Every user-facing failure reaches the caller as a Refusal.
 */
#include "interchange/PropostaExcel.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/Refusal.h"
#include "core/Texto.h"
#include "core/db/CnpjCpf.h"
#include "core/db/ProgramDir.h"
#include "core/db/PropostaIni.h"
#include "core/db/TmodVESTRA.h"
#include "core/office/Planilha.h"
#include "core/office/PlanilhaEscrita.h"
#include "core/office/PlanilhaLeitura.h"
#include "core/office/PlanilhaModelo.h"


namespace {
// Shared by Exporta and Importa when LePregao finds no pregão with that code for the logged body.
const QString kNaoEncontrada = QStringLiteral("Licitação não encontrada!");

// Supplier keys of the map, in their order; the column each fills (FAX fills TELEFAX).
const QStringList kChavesFornecedor = {
    QStringLiteral("CNPJCPF"),     QStringLiteral("RAZAOSOCIAL"), QStringLiteral("IE"),
    QStringLiteral("NOMEFANTASIA"), QStringLiteral("ENDERECO"),   QStringLiteral("NUMERO"),
    QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO"),      QStringLiteral("CIDADE"),
    QStringLiteral("UF"),          QStringLiteral("CEP"),         QStringLiteral("TELEFONE1"),
    QStringLiteral("EMAIL"),       QStringLiteral("CELULAR"),     QStringLiteral("FAX"),
    QStringLiteral("TELEFONE2"),   QStringLiteral("SITE"),        QStringLiteral("MEEPP")};
// CNPJCPF, TELEFONE1, EMAIL and CELULAR have the same names as supplier keys, so deRegistro can
// fall back to section PROPOSTA's shared key. Importa takes the representative's other address
// columns from the supplier.
const QStringList kChavesRepresentante = {
    QStringLiteral("CNPJCPF"), QStringLiteral("NOMEREPRESENTANTE"), QStringLiteral("TELEFONE1"),
    QStringLiteral("EMAIL"), QStringLiteral("CELULAR")};
// Only the column of each key is kept; the row given for CODIGOITEM is the first item row. Exporta
// frames every one of these columns on each item row.
const QStringList kChavesItens = {QStringLiteral("CODIGOITEM"),  QStringLiteral("NOMEMARCA"),
                                  QStringLiteral("NOMEBASICO"),  QStringLiteral("QUANTIDADE"),
                                  QStringLiteral("UNIDADE"),     QStringLiteral("VALORPROPOSTA"),
                                  QStringLiteral("VALORPROPOSTATOTAL")};
// Read from section PROPOSTA only, with no per-register fallback.
const QStringList kChavesCabecalho = {
    QStringLiteral("NOMEORGAO"),      QStringLiteral("CODIGOPREGAO"),
    QStringLiteral("NUMEROLICITACAO"), QStringLiteral("DATAREQUISICAO"),
    QStringLiteral("DATAEMISSAO"),    QStringLiteral("NUMEROPROCESSO"),
    QStringLiteral("DATAPREGAO"),     QStringLiteral("OBJETO")};

// Turns a map key into its FORNECEDOR column. "FAX" gives "TELEFAX"; every other key is returned
// unchanged, so Le stores supplier values under column names.
QString colunaDoFornecedor(const QString& chave) {
  return chave == QLatin1String("FAX") ? QStringLiteral("TELEFAX") : chave;
}

// Parses an address such as "C10" into row and column. A text that Planilha::leEndereco does not
// accept refuses and names the key and section, so the user knows which INI entry to correct.
MapaProposta::Celula celulaDe(const QString& texto, const QString& secao, const QString& chave) {
  MapaProposta::Celula c;
  if (!Planilha::leEndereco(texto, &c.linha, &c.coluna))
    throw Refusal(QStringLiteral("A célula \"%1\" informada para %2 (seção %3 de PROPOSTA.INI) "
                                 "não é um endereço de célula: informe as letras da coluna e o "
                                 "número da linha, como C10.")
                      .arg(texto, chave, secao));
  return c;
}

// "#.##0,000000_);(#.##0,000000)" for 6 decimals.
QString mascara(int decimais) {
  // qMax keeps a negative decimals setting from reaching the QString size constructor. For
  // example, 2 gives "#.##0,00_);(#.##0,00)", and 0 gives "#.##0,_);(#.##0,)".
  const QString zeros(qMax(0, decimais), QLatin1Char('0'));
  return QStringLiteral("#.##0,%1_);(#.##0,%1)").arg(zeros);
}

// Used only to show the template's path in Exporta's refusal, with the platform's separators.
QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// A number where the workbook should hold one: a number cell, or a text with the Brazilian
// separators ("1.234,56") or a decimal point; empty is 0.
double numeroDaCelula(const QVariant& v, const QString& endereco) {
  // An invalid variant is an empty cell and counts as 0.
  if (!v.isValid()) return 0;
  // A number cell is taken as it is, with no locale involved.
  if (v.typeId() == QMetaType::Double) return v.toDouble();
  if (v.typeId() == QMetaType::QString) {
    QString t = v.toString();
    // Strips the currency sign, spaces and no-break spaces first: "R$ 1.234,56" becomes
    // "1.234,56", which the Brazilian locale reads as 1234.56. A cell holding only "R$" is then
    // empty and counts as 0.
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' ')).remove(QChar(0xA0));
    if (t.isEmpty()) return 0;
    bool ok = false;
    double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    // When the Brazilian reading fails, the C locale is tried, which accepts a decimal point.
    if (!ok) d = QLocale::c().toDouble(t, &ok);
    // isfinite turns away infinities and NaN, which would otherwise pass as numbers.
    if (ok && std::isfinite(d)) return d;
  }
  // Any other type, or text neither locale reads, refuses and shows the cell's text and address.
  throw Refusal(QStringLiteral("O valor \"%1\" da célula %2 não é um número. Corrija a planilha "
                               "e abra-a novamente.")
                    .arg(Planilha::texto(v), endereco));
}

// An item code: a whole number, as a number or as digits; anything else is 0 (no item).
int inteiroDaCelula(const QVariant& v) {
  // Only whole numbers from 1 up to below 1e9 count, which keeps the int conversion in range: 3.0
  // gives 3, while 3.5, 0 and -2 give 0.
  if (v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    return d >= 1 && d < 1e9 && d == std::floor(d) ? int(d) : 0;
  }
  // Non-number cells go through their text: "12" gives 12, while "-4", "0" or "12a" give 0.
  bool ok = false;
  const int i = Planilha::texto(v).toInt(&ok);
  return ok && i > 0 ? i : 0;
}

// An empty text becomes a null variant of QString type, so Qt SQL binds NULL instead of an empty
// string.
QVariant nuloSeVazio(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }

// Writes text at a mapped cell. Exporta uses it for every header field.
void poeTexto(PlanilhaModelo& p, const MapaProposta::Celula& c, const QString& t) {
  p.valor(c.linha, c.coluna, t);
}
}  // namespace

// --- the map ------------------------------------------------------------------------------

MapaProposta MapaProposta::le(const PropostaIni& ini) {
  // Builds the whole map at once. Any bad address refuses before a workbook is touched.
  MapaProposta m;
  // The PROPOSTA section name, used for the header keys, for the shared fallback and for the
  // template's file name.
  const QString& pr = PropostaIni::kProposta;
  for (const QString& k : kChavesCabecalho)
    m.cabecalho.insert(k, celulaDe(ini.cell(pr, k), pr, k));
  // A register's own section first, then the shared key of section PROPOSTA.
  const auto deRegistro = [&](const QString& secao, const QString& k) {
    // The register's own section wins when it has the key, and also when PROPOSTA lacks it, so
    // that a refusal then names the own section. For example, FORNECEDOR without EMAIL but
    // PROPOSTA with EMAIL uses PROPOSTA's.
    const bool propria = ini.has(secao, k) || !ini.has(pr, k);
    return propria ? celulaDe(ini.cell(secao, k), secao, k) : celulaDe(ini.cell(pr, k), pr, k);
  };
  for (const QString& k : kChavesFornecedor)
    m.fornecedor.insert(k, deRegistro(PropostaIni::kFornecedor, k));
  for (const QString& k : kChavesRepresentante)
    m.representante.insert(k, deRegistro(PropostaIni::kRepresentante, k));
  // Item entries give columns. Only CODIGOITEM's row is kept, as the first item row for both
  // export and import.
  for (const QString& k : kChavesItens) {
    const Celula c = celulaDe(ini.cell(PropostaIni::kItens, k), PropostaIni::kItens, k);
    m.colunas.insert(k, c.coluna);
    if (k == QLatin1String("CODIGOITEM")) m.primeiraLinha = c.linha;
  }
  // Template choice: a file named in PROPOSTA, resolved against the program folder (an absolute
  // name stays as it is); otherwise PROPOSTA.xlsx in the program folder when it exists; otherwise
  // PropostaIni::defaultArquivo().
  const QString proprio = ProgramDir::file(QStringLiteral("PROPOSTA.xlsx"));
  const QString nomeado = ini.has(pr, PropostaIni::kArquivo) ? ini.arquivo().trimmed() : QString();
  if (!nomeado.isEmpty())
    m.modelo = QDir(ProgramDir::path()).absoluteFilePath(nomeado);
  else
    m.modelo = QFileInfo::exists(proprio) ? proprio : PropostaIni::defaultArquivo();
  // Absolute paths are compared, so a relative and an absolute name of the same file both count as
  // the default. Modelo creates a missing template only in that case.
  m.modeloPadrao = QFileInfo(m.modelo).absoluteFilePath() ==
                   QFileInfo(PropostaIni::defaultArquivo()).absoluteFilePath();
  return m;
}

// --- reading the pregão ------------------------------------------------------------------

namespace PropostaExcel {

// The longest text Le keeps for each supplier column. A column not listed gets 100.
int larguraFornecedor(const QString& coluna) {
  static const QHash<QString, int> larguras = {
      {QStringLiteral("RAZAOSOCIAL"), 100}, {QStringLiteral("NOMEFANTASIA"), 100},
      {QStringLiteral("CNPJCPF"), 14},      {QStringLiteral("IE"), 20},
      {QStringLiteral("ENDERECO"), 100},    {QStringLiteral("NUMERO"), 10},
      {QStringLiteral("BAIRRO"), 50},       {QStringLiteral("CIDADE"), 50},
      {QStringLiteral("UF"), 2},            {QStringLiteral("CEP"), 8},
      {QStringLiteral("COMPLEMENTO"), 20},  {QStringLiteral("TELEFONE1"), 15},
      {QStringLiteral("TELEFONE2"), 15},    {QStringLiteral("CELULAR"), 15},
      {QStringLiteral("TELEFAX"), 15},      {QStringLiteral("EMAIL"), 100},
      {QStringLiteral("SITE"), 100},        {QStringLiteral("MEEPP"), 1}};
  return larguras.value(coluna, 100);
}

int larguraRepresentante(const QString& coluna) {
  // The representative's name is also cut at 100; every other column uses the supplier's width.
  return coluna == QLatin1String("NOMEREPRESENTANTE") ? 100 : larguraFornecedor(coluna);
}

// Looks up the pregão only within the logged body. A null pregao makes it an existence check, as
// Importa uses it. The LEFT JOINs keep the row when the body or modality row is missing, leaving
// those texts empty.
bool LePregao(TmodVESTRA& dm, int codigoPregao, PregaoDaProposta* pregao) {
  QSqlQuery q = dm.db().exec(
      QStringLiteral("SELECT\n"
                     "  PREGAO.CODIGOPREGAO, PREGAO.NUMEROPREGAO, PREGAO.NUMEROPROCESSO,\n"
                     "  ORGAO.NOMEORGAO, ORGAO.NOMESECRETARIA, MODALIDADE.NOMEMODALIDADE,\n"
                     "  PREGAO.LOCAL, PREGAO.DATAPREGAO, PREGAO.HORAPREGAO, PREGAO.OBJETO\n"
                     "FROM PREGAO\n"
                     "  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO\n"
                     "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = "
                     "PREGAO.CODIGOMODALIDADE\n"
                     "WHERE PREGAO.CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND PREGAO.CODIGOPREGAO = :P_CODIGOPREGAO"),
      {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao},
       {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}});
  // No row means no pregão with that code for this body: false, with pregao untouched.
  if (!q.next()) return false;
  if (pregao) {
    pregao->codigo = q.value(0).toInt();
    pregao->numero = q.value(1).toString();
    pregao->processo = q.value(2).toString();
    pregao->orgao = q.value(3).toString();
    pregao->secretaria = q.value(4).toString();
    pregao->modalidade = q.value(5).toString();
    pregao->local = q.value(6).toString();
    pregao->data = q.value(7).toDate();
    pregao->hora = q.value(8).toTime();
    pregao->objeto = q.value(9).toString();
  }
  return true;
}

// Returns every item of the pregão, whatever its situation, ordered by code. Exporta keeps only
// those in situation "AN"; Importa uses the list to check each proposal's item.
QList<ItemDaPlanilha> LeItens(TmodVESTRA& dm, int codigoPregao) {
  QSqlQuery q = dm.db().exec(
      QStringLiteral("SELECT CODIGOITEM, QUANTIDADE, CODIGOUNIDADE, NOMEBASICO, ITEMCOMPOSTO,\n"
                     "  SITUACAOITEM, TIPOCOTACAO, PRECOMINIMO, ESPECIFICACAO, OBSERVACAO\n"
                     "FROM PREGAOITEM\n"
                     "WHERE CODIGOORGAO = :P_CODIGOORGAO\n"
                     "  AND CODIGOPREGAO = :P_CODIGOPREGAO\n"
                     "ORDER BY CODIGOITEM"),
      {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao},
       {QStringLiteral("P_CODIGOPREGAO"), codigoPregao}});
  QList<ItemDaPlanilha> itens;
  while (q.next()) {
    ItemDaPlanilha i;
    i.codigo = q.value(0).toInt();
    i.quantidade = q.value(1).toDouble();
    i.unidade = q.value(2).toString();
    i.nome = q.value(3).toString();
    i.composto = q.value(4).toString();
    i.situacao = q.value(5).toString();
    // A null quotation type is read as 1.
    i.tipoCotacao = q.value(6).isNull() ? 1 : q.value(6).toInt();
    i.precoMinimo = q.value(7).toDouble();
    i.especificacao = q.value(8).toString();
    i.observacao = q.value(9).toString();
    itens << i;
  }
  return itens;
}

// Creates the "Proposta" folder under the program folder when it is missing, and returns its path.
QString Pasta() {
  const QString pasta = ProgramDir::file(QStringLiteral("Proposta"));
  QDir().mkpath(pasta);
  return pasta;
}

QString NomePadrao(int codigoPregao) {
  // The code passes through CompletaTexto with width 7 and fill '0', behind the fixed prefix.
  return QStringLiteral("PROPOSTA_PREGAO_") +
         CompletaTexto(QString::number(codigoPregao), 7, QLatin1Char('0'), QStringLiteral("L"));
}

// --- the template --------------------------------------------------------------------------

QString Modelo(const MapaProposta& mapa) {
  // An existing file is always used as it is. A missing non-default template refuses, and a
  // missing default one is created at its path and then returned.
  if (QFileInfo(mapa.modelo).isFile()) return mapa.modelo;
  if (!mapa.modeloPadrao)
    throw Refusal(QStringLiteral("Não foi possível encontrar o modelo de proposta XLS !!!"));
  CriaModeloPadrao(mapa.modelo);
  return mapa.modelo;
}

// Builds the default template: a title, labels, grey cells the program fills, input cells for the
// supplier, and the item headings in row 27. Saving failure refuses with the writer's message.
void CriaModeloPadrao(const QString& caminho) {
  PlanilhaEscrita p(QStringLiteral("Proposta"));
  FormatoCelula titulo;
  titulo.negrito = true;
  titulo.fonte = 14;
  FormatoCelula secao;
  secao.negrito = true;
  secao.fundo = QColor(0xDC, 0xE6, 0xF1);
  FormatoCelula rotulo;
  rotulo.fonte = 9;
  rotulo.corFonte = QColor(0x40, 0x40, 0x40);
  FormatoCelula dado;  // filled by the program
  dado.borda = true;
  dado.fundo = QColor(0xF2, 0xF2, 0xF2);
  FormatoCelula entrada;  // filled by the supplier
  entrada.borda = true;
  // The input fill is palette entry 36, shared by every supplier-typed cell.
  entrada.fundo = Planilha::corDoIndice(36);
  FormatoCelula numeroEntrada = entrada;  // numbers kept as typed, leading zeros included
  numeroEntrada.mascara = QStringLiteral("@");
  FormatoCelula cabecalhoItens = secao;
  cabecalhoItens.borda = true;
  cabecalhoItens.quebraTexto = true;

  // The addresses are literals, so leEndereco's result is not checked. An empty text writes only
  // the format, which is how the blank input and data cells are made.
  const auto poe = [&p](const QString& endereco, const QString& texto, const FormatoCelula& f) {
    int l = 0, c = 0;
    Planilha::leEndereco(endereco, &l, &c);
    if (!texto.isEmpty()) p.valor(l, c, texto);
    p.formato(l, c, f);
  };
  poe(QStringLiteral("A1"), QStringLiteral("PROPOSTA DE PREÇOS"), titulo);
  const QList<std::pair<const char*, const char*>> rotulos = {
      {"C2", "Órgão"},          {"D2", "Data da requisição"}, {"E2", "Código do pregão"},
      {"F2", "Nº da licitação"}, {"C4", "Data de emissão"},   {"D5", "Nº do processo"},
      {"A6", "Data do pregão"}, {"C6", "Objeto"},             {"A9", "CNPJ/CPF"},
      {"C9", "Razão social"},   {"A11", "Inscrição estadual"}, {"C11", "Nome fantasia"},
      {"A13", "Endereço"},      {"D13", "Número"},            {"E13", "Complemento"},
      {"A15", "Bairro"},        {"C15", "Cidade"},            {"D15", "UF"},
      {"E15", "CEP"},           {"A17", "Telefone"},          {"D17", "Celular"},
      {"F17", "Fax"},           {"A19", "Telefone 2"},        {"C19", "Site"},
      {"F19", "ME/EPP (S ou N)"}, {"A22", "CPF"},             {"C22", "Nome"},
      {"A24", "Telefone"},      {"C24", "E-mail"},            {"D24", "Celular"}};
  for (const auto& [endereco, texto] : rotulos)
    poe(QString::fromLatin1(endereco), QString::fromUtf8(texto), rotulo);
  // Header cells the program fills on export, each under the label above it.
  for (const char* e : {"C3", "D3", "E3", "F3", "D4", "E5", "A7", "C7"})
    poe(QString::fromLatin1(e), QString(), dado);
  poe(QStringLiteral("A8"), QStringLiteral("FORNECEDOR (preencha as células amarelas)"), secao);
  poe(QStringLiteral("A21"), QStringLiteral("REPRESENTANTE"), secao);
  poe(QStringLiteral("A26"), QStringLiteral("ITENS (informe a marca e o preço unitário de cada item)"),
      secao);
  // Text cells the supplier types in.
  for (const char* e : {"C10", "C12", "A14", "C16", "D16", "C20", "F20", "C23", "C25"})
    poe(QString::fromLatin1(e), QString(), entrada);
  // Cells for numbers such as CNPJ/CPF, CEP and phones. The "@" text mask keeps leading zeros that
  // a number cell would drop.
  for (const char* e : {"A10", "A12", "D14", "E14", "A16", "E16", "A18", "D18", "F18", "A20",
                        "A23", "A25", "D25"})
    poe(QString::fromLatin1(e), QString(), numeroEntrada);
  const QStringList titulos = {QStringLiteral("Item"),          QStringLiteral("Marca"),
                               QStringLiteral("Descrição"),     QStringLiteral("Quantidade"),
                               QStringLiteral("Unidade"),       QStringLiteral("Preço unitário"),
                               QStringLiteral("Preço total")};
  // Titles are indexed from 0 while columns count from 1, hence c + 1: "Item" lands in A27 and
  // "Preço total" in G27.
  for (int c = 0; c < titulos.size(); ++c) p.valor(27, c + 1, titulos.at(c));
  for (int c = 1; c <= titulos.size(); ++c) p.formato(27, c, cabecalhoItens);
  // Widths of columns A to G, in the order of the titles above.
  const double larguras[] = {20, 20, 48, 18, 16, 18, 18};
  for (int c = 0; c < 7; ++c) p.larguraColuna(c + 1, larguras[c]);
  QString erro;
  // A failed save refuses with the writer's own error text.
  if (!p.salva(caminho, &erro)) throw Refusal(erro);
}

// --- export --------------------------------------------------------------------------------

QString CaminhoExportacao(const QString& pasta, const QString& nome) {
  // A wholly empty name and a name of only blanks get different messages.
  if (nome.isEmpty()) throw Refusal(QStringLiteral("Nome de arquivo inválido!!!"));
  const QString limpo = nome.trimmed();
  if (limpo.isEmpty()) throw Refusal(QStringLiteral("Informe um nome de arquivo!!!"));
  // Separators and "." or ".." are refused, so the file always lands directly inside pasta.
  if (limpo.contains(QLatin1Char('/')) || limpo.contains(QLatin1Char('\\')) ||
      limpo == QLatin1String(".") || limpo == QLatin1String(".."))
    throw Refusal(QStringLiteral("Informe só o nome do arquivo, sem pasta (sem \"/\" ou \"\\\")."));
  QString arquivo = limpo;
  // The extension is added unless already present in any case: "Lista" becomes "Lista.xlsx", and
  // "Lista.XLSX" stays.
  if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
    arquivo += QStringLiteral(".xlsx");
  return QDir(pasta).filePath(arquivo);
}

QString Exporta(TmodVESTRA& dm, int codigoPregao, const QString& pasta, const QString& nome,
                const Andamento& andamento) {
  // The name is checked first, so a bad name refuses before the database, the INI or the template
  // is read.
  const QString destino = CaminhoExportacao(pasta, nome);
  PregaoDaProposta pregao;
  if (!LePregao(dm, codigoPregao, &pregao)) throw Refusal(kNaoEncontrada);
  PropostaIni ini;
  // The INI is read on each export, so edits to PROPOSTA.INI take effect without restarting.
  ini.load();
  const MapaProposta mapa = MapaProposta::le(ini);
  const QString modelo = Modelo(mapa);
  QString erro;
  // A template that cannot be opened refuses, showing its path and the reader's error.
  std::unique_ptr<PlanilhaModelo> p = PlanilhaModelo::abre(modelo, &erro);
  if (!p)
    throw Refusal(QStringLiteral("O modelo de proposta \"%1\" não pode ser usado.\r%2")
                      .arg(nativo(modelo), erro));

  const auto cab = [&](const char* chave) { return mapa.cabecalho.value(QLatin1String(chave)); };
  const QString data = QStringLiteral("dd/MM/yyyy");
  poeTexto(*p, cab("NOMEORGAO"), pregao.orgao);
  poeTexto(*p, cab("CODIGOPREGAO"), QString::number(pregao.codigo));
  poeTexto(*p, cab("NUMEROLICITACAO"), pregao.numero);
  // The requisition date is written empty, which clears whatever the template holds there.
  poeTexto(*p, cab("DATAREQUISICAO"), QString());
  // The issue date is today's date from Clock, in dd/MM/yyyy form.
  poeTexto(*p, cab("DATAEMISSAO"), Clock::today().toString(data));
  poeTexto(*p, cab("NUMEROPROCESSO"), pregao.processo);
  poeTexto(*p, cab("DATAPREGAO"), pregao.data.toString(data));
  poeTexto(*p, cab("OBJETO"), pregao.objeto);

  const QList<ItemDaPlanilha> itens = LeItens(dm, codigoPregao);
  // inicio receives the count of all items read; passo below is called only for items actually
  // written.
  if (andamento.inicio) andamento.inicio(int(itens.size()));
  const auto col = [&](const char* chave) { return mapa.colunas.value(QLatin1String(chave)); };
  FormatoModelo moldura;
  moldura.borda = true;
  moldura.alinhaTopo = true;
  FormatoModelo quantidade;
  quantidade.mascara = mascara(dm.config.DECIMAIS_QTD);
  FormatoModelo dinheiro;
  dinheiro.mascara = mascara(dm.config.DECIMAIS);
  FormatoModelo quebra;
  quebra.quebraTexto = true;
  // Rows advance only for written items, so the exported items sit in consecutive rows from
  // primeiraLinha.
  int linha = mapa.primeiraLinha;
  for (const ItemDaPlanilha& item : itens) {
    // Only items in situation "AN" are offered to suppliers.
    if (item.situacao != QLatin1String("AN")) continue;
    // Frames every mapped item column of the row, including those written below without their own
    // format.
    for (const QString& k : kChavesItens) p->formato(linha, mapa.colunas.value(k), moldura);
    p->valor(linha, col("CODIGOITEM"), item.codigo);
    // Brand is left empty, and the price is written as 0 below, for the supplier to fill in.
    p->valor(linha, col("NOMEMARCA"), QString());
    p->valor(linha, col("NOMEBASICO"), item.nome);
    p->formato(linha, col("NOMEBASICO"), quebra);
    p->valor(linha, col("QUANTIDADE"), item.quantidade);
    p->formato(linha, col("QUANTIDADE"), quantidade);
    p->valor(linha, col("UNIDADE"), item.unidade);
    p->valor(linha, col("VALORPROPOSTA"), 0.0);
    p->formato(linha, col("VALORPROPOSTA"), dinheiro);
    // The total is a live formula of the row's quantity and price cells. For example, row 28 with
    // quantity in D and price in F gives "=D28*F28".
    p->formula(linha, col("VALORPROPOSTATOTAL"),
               QStringLiteral("=%1*%2")
                   .arg(Planilha::endereco(linha, col("QUANTIDADE")),
                        Planilha::endereco(linha, col("VALORPROPOSTA"))),
               0);
    p->formato(linha, col("VALORPROPOSTATOTAL"), dinheiro);
    ++linha;
    if (andamento.passo) andamento.passo();
  }
  // A failed save refuses with the writer's message. Nothing else is written to disk.
  if (!p->salva(destino, &erro)) throw Refusal(erro);
  return destino;
}

// --- import ------------------------------------------------------------------------------

PropostaLida Le(const QString& arquivo, const MapaProposta& mapa) {
  QString erro;
  // A file that cannot be opened refuses with the reader's message.
  std::unique_ptr<PlanilhaLeitura> p = PlanilhaLeitura::abre(arquivo, &erro);
  if (!p) throw Refusal(erro);
  // Addresses whose formula has no stored value. celula refuses only when such a cell is actually
  // read, so unmapped formulas do no harm.
  const QSet<QString> semValor(p->formulasSemValor().cbegin(), p->formulasSemValor().cend());
  const auto celula = [&](int linha, int coluna) {
    const QString endereco = Planilha::endereco(linha, coluna);
    if (semValor.contains(endereco))
      throw Refusal(QStringLiteral("A célula %1 tem uma fórmula sem o valor calculado. Abra a "
                                   "planilha na planilha eletrônica, salve-a e abra-a novamente "
                                   "aqui.")
                        .arg(endereco));
    return p->celula(linha, coluna);
  };
  const auto em = [&](const MapaProposta::Celula& c) { return celula(c.linha, c.coluna); };

  PropostaLida r;
  // The pregão code comes from the header cell. Anything but a whole number gives 0.
  r.pregao = inteiroDaCelula(em(mapa.cabecalho.value(QStringLiteral("CODIGOPREGAO"))));
  // Normalizes one register value. CNPJCPF and CEP go through their Planilha helpers, and
  // everything else is simplified text. MEEPP becomes "S" for any text starting with s or S (for
  // example "sim") and "N" otherwise, including empty. UF is upper-cased. The cut to the column
  // width comes last.
  const auto valor = [](const QString& coluna, const QVariant& v, int largura) {
    QString t;
    if (coluna == QLatin1String("CNPJCPF"))
      t = Planilha::cnpjCpf(v);
    else if (coluna == QLatin1String("CEP"))
      t = Planilha::cep(v);
    else
      t = Planilha::texto(v).simplified();
    if (coluna == QLatin1String("MEEPP"))
      t = t.startsWith(QLatin1Char('S'), Qt::CaseInsensitive) ? QStringLiteral("S")
                                                              : QStringLiteral("N");
    if (coluna == QLatin1String("UF")) t = t.toUpper();
    return t.left(largura);
  };
  // Supplier values are stored under column names (TELEFAX, not FAX), which is what Importa's
  // column list expects.
  for (const QString& k : kChavesFornecedor) {
    const QString coluna = colunaDoFornecedor(k);
    r.fornecedor.insert(coluna, valor(coluna, em(mapa.fornecedor.value(k)),
                                      larguraFornecedor(coluna)));
  }
  // Representative values keep their map keys, which are also their REPRESENTANTE column names.
  for (const QString& k : kChavesRepresentante)
    r.representante.insert(k, valor(k, em(mapa.representante.value(k)), larguraRepresentante(k)));

  const auto col = [&](const char* chave) { return mapa.colunas.value(QLatin1String(chave)); };
  // Reads down to the last used row. Blank rows in between are skipped rather than ending the
  // list.
  for (int l = mapa.primeiraLinha; l <= p->ultimaLinha(); ++l) {
    const QVariant codigo = celula(l, col("CODIGOITEM"));
    const QVariant marca = celula(l, col("NOMEMARCA"));
    const QVariant nome = celula(l, col("NOMEBASICO"));
    const QVariant quantidade = celula(l, col("QUANTIDADE"));
    const QVariant unidade = celula(l, col("UNIDADE"));
    const QVariant preco = celula(l, col("VALORPROPOSTA"));
    // A row counts only when one of the six read cells is filled. The total column is never read,
    // so a row with only a total is skipped.
    if (!codigo.isValid() && !marca.isValid() && !nome.isValid() && !quantidade.isValid() &&
        !unidade.isValid() && !preco.isValid())
      continue;
    PropostaLida::Linha linha;
    // An item code that is not a whole number gives 0. Importa then reports that row as missing
    // from the pregão unless its price is not positive.
    linha.item = inteiroDaCelula(codigo);
    linha.marca = Planilha::texto(marca).simplified().left(100);
    linha.nome = Planilha::texto(nome).simplified().left(100);
    linha.unidade = Planilha::texto(unidade).simplified().left(20);
    // Quantity and price must be numbers or empty. Otherwise the whole reading refuses, naming the
    // cell.
    linha.quantidade =
        numeroDaCelula(quantidade, Planilha::endereco(l, col("QUANTIDADE")));
    linha.valor = numeroDaCelula(preco, Planilha::endereco(l, col("VALORPROPOSTA")));
    r.linhas << linha;
  }
  // stable_sort orders by item and keeps the file order among equal codes. Rows with code 0 come
  // first.
  std::stable_sort(r.linhas.begin(), r.linhas.end(),
                   [](const auto& a, const auto& b) { return a.item < b.item; });
  return r;
}

// Checks everything it can before writing anything, then runs steps 2 to 6 in order. Later steps
// need the codes set in r by earlier ones, and the credentialing may replace the representative
// the proposals get.
Resultado Importa(TmodVESTRA& dm, const PropostaLida& proposta, const Registro& registro) {
  Database& db = dm.db();
  // log and pronto wrap the optional callbacks, so an empty Registro is allowed.
  const auto log = [&](const QString& t) {
    if (registro.linha) registro.linha(t);
  };
  const auto pronto = [&] {
    if (registro.pronto) registro.pronto();
  };
  const QMap<QString, QString>& f = proposta.fornecedor;
  const QMap<QString, QString>& rep = proposta.representante;
  const QString cnpj = f.value(QStringLiteral("CNPJCPF")).trimmed();
  const QString cpf = rep.value(QStringLiteral("CNPJCPF")).trimmed();

  // Everything that can refuse the import before a single write.
  if (cnpj.isEmpty()) throw Refusal(QStringLiteral("O fornecedor não possui CNPJ/CPF!"));
  // The pregão must exist for the logged body. A proposal read with pregão 0 normally stops here.
  if (!LePregao(dm, proposta.pregao, nullptr)) throw Refusal(kNaoEncontrada);
  // Number validation runs only when the configuration asks for it.
  if (dm.config.VALIDACNPJCPF) {
    if (const QString problema = CnpjCpf::problem(cnpj); !problema.isEmpty())
      throw Refusal(problema, QStringLiteral("CNPJCPF"));
    // The representative's number is checked only when one is given. The problem text for an empty
    // number is computed but ignored.
    if (const QString problema = CnpjCpf::problem(cpf); !cpf.isEmpty() && !problema.isEmpty())
      throw Refusal(problema, QStringLiteral("REPRESENTANTE.CNPJCPF"));
  }
  if (f.value(QStringLiteral("RAZAOSOCIAL")).trimmed().isEmpty())
    throw Refusal(QStringLiteral("A proposta não informa o nome (razão social) do fornecedor. "
                                 "Informe-o antes de importar."),
                  QStringLiteral("RAZAOSOCIAL"));
  // A representative number without a name refuses. A name without a number is ignored, as step 3
  // then records no representative.
  if (!cpf.isEmpty() && rep.value(QStringLiteral("NOMEREPRESENTANTE")).trimmed().isEmpty())
    throw Refusal(QStringLiteral("A proposta informa o CPF do representante, mas não o nome. "
                                 "Informe-o antes de importar."),
                  QStringLiteral("NOMEREPRESENTANTE"));

  Resultado r;
  // Runs one step. A DatabaseError is logged with the database's own message and rethrown as a
  // Refusal with the step's text. Other exceptions pass through unchanged.
  const auto passo = [&](const QString& falha, const std::function<void()>& acao) {
    try {
      acao();
    } catch (const DatabaseError& e) {
      log(e.message());
      throw Refusal(falha);
    }
  };
  // Columns written for both supplier and representative. Their order is also the column order of
  // the representative's INSERT.
  const QStringList enderecoEContatos = {
      QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"),    QStringLiteral("COMPLEMENTO"),
      QStringLiteral("BAIRRO"),   QStringLiteral("CIDADE"),    QStringLiteral("UF"),
      QStringLiteral("CEP"),      QStringLiteral("TELEFONE1"), QStringLiteral("EMAIL"),
      QStringLiteral("CELULAR"),  QStringLiteral("TELEFAX"),   QStringLiteral("TELEFONE2"),
      QStringLiteral("SITE")};

  // 2. The supplier, found by its number.
  log(QStringLiteral("Validando CNPJ / CPF Fornecedor..."));
  passo(QStringLiteral("Não foi possível cadastrar o fornecedor! A importação foi cancelada"), [&] {
    QVariantMap p;
    // Empty texts become NULLs in the database.
    for (const QString& c : enderecoEContatos) p.insert(c, nuloSeVazio(f.value(c)));
    p.insert(QStringLiteral("CNPJCPF"), cnpj);
    p.insert(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // Only an exact "S" marks ME/EPP; Le has already reduced the cell to "S" or "N".
    p.insert(QStringLiteral("MEEPP"), f.value(QStringLiteral("MEEPP")) == QLatin1String("S")
                                          ? QStringLiteral("S")
                                          : QStringLiteral("N"));
    const QString razao = f.value(QStringLiteral("RAZAOSOCIAL")).trimmed();
    const QString fantasia = f.value(QStringLiteral("NOMEFANTASIA")).trimmed();
    p.insert(QStringLiteral("RAZAOSOCIAL"), razao);
    // With no fantasy name, the legal name is stored in both columns.
    p.insert(QStringLiteral("NOMEFANTASIA"), fantasia.isEmpty() ? razao : fantasia);
    p.insert(QStringLiteral("IE"), nuloSeVazio(f.value(QStringLiteral("IE"))));
    const QVariant achado =
        db.scalar(QStringLiteral("SELECT CODIGOFORNECEDOR FROM FORNECEDOR WHERE CNPJCPF = :CNPJCPF"),
                  {{QStringLiteral("CNPJCPF"), cnpj}});
    // With no matching row, the scalar may come back invalid or null, so both are tested.
    if (achado.isValid() && !achado.isNull()) {
      r.fornecedor = achado.toInt();
      p.insert(QStringLiteral("CODIGOFORNECEDOR"), r.fornecedor);
      db.exec(QStringLiteral("UPDATE\n  FORNECEDOR\nSET\n  CNPJCPF = :CNPJCPF,\n  ATIVO = :ATIVO,\n"
                             "  RAZAOSOCIAL = :RAZAOSOCIAL,\n  IE = :IE,\n"
                             "  NOMEFANTASIA = :NOMEFANTASIA,\n  ENDERECO = :ENDERECO,\n"
                             "  NUMERO = :NUMERO,\n  COMPLEMENTO = :COMPLEMENTO,\n"
                             "  BAIRRO = :BAIRRO,\n  CIDADE = :CIDADE,\n  UF = :UF,\n  CEP = :CEP,\n"
                             "  TELEFONE1 = :TELEFONE1,\n  EMAIL = :EMAIL,\n  CELULAR = :CELULAR,\n"
                             "  TELEFAX = :TELEFAX,\n  TELEFONE2 = :TELEFONE2,\n  SITE = :SITE,\n"
                             "  MEEPP = :MEEPP\nWHERE\n  CODIGOFORNECEDOR = :CODIGOFORNECEDOR"),
              p);
      pronto();
      log(QStringLiteral("Fornecedor %1 atualizado.").arg(r.fornecedor));
    } else {
      pronto();
      log(QStringLiteral("Conferindo Fornecedor..."));
      // A new code is the highest code plus one. On an empty table MAX is null, toInt gives 0, and
      // the code is 1.
      r.fornecedor =
          db.scalar(QStringLiteral("SELECT MAX(CODIGOFORNECEDOR) FROM FORNECEDOR")).toInt() + 1;
      p.insert(QStringLiteral("CODIGOFORNECEDOR"), r.fornecedor);
      db.exec(QStringLiteral("INSERT INTO\n  FORNECEDOR (\n  CODIGOFORNECEDOR,\n  CNPJCPF,\n"
                             "  MEEPP,\n  ATIVO,\n  RAZAOSOCIAL,\n  IE,\n  NOMEFANTASIA,\n"
                             "  ENDERECO,\n  NUMERO,\n  COMPLEMENTO,\n  BAIRRO,\n  CIDADE,\n"
                             "  UF,\n  CEP,\n  TELEFONE1,\n  EMAIL,\n  CELULAR,\n  TELEFAX,\n"
                             "  TELEFONE2,\n  SITE\n )\n VALUES (\n:CODIGOFORNECEDOR,\n"
                             ":CNPJCPF,\n:MEEPP,\n:ATIVO,\n:RAZAOSOCIAL,\n:IE,\n:NOMEFANTASIA,\n"
                             ":ENDERECO,\n:NUMERO,\n:COMPLEMENTO,\n:BAIRRO,\n:CIDADE,\n:UF,\n"
                             ":CEP,\n:TELEFONE1,\n:EMAIL,\n:CELULAR,\n:TELEFAX,\n:TELEFONE2,\n"
                             ":SITE\n)"),
              p);
      pronto();
      log(QStringLiteral("Fornecedor cadastrado com o código %1.").arg(r.fornecedor));
    }
  });

  // 3. The representative, found by its number; none (code 0) without a number.
  log(QStringLiteral("Validando CNPJ / CPF Representante..."));
  passo(QStringLiteral("Não foi possível cadastrar o representante! A importação foi cancelada"),
        [&] {
          // With no CPF, the representative code is 0. Step 4 still links the supplier to code 0.
          if (cpf.isEmpty()) {
            r.representante = 0;
            pronto();
            log(QStringLiteral("Proposta sem representante."));
            return;
          }
          QVariantMap p;
          for (const QString& c : enderecoEContatos)
            p.insert(c, nuloSeVazio(rep.contains(c) ? rep.value(c) : f.value(c)));
          p.insert(QStringLiteral("CNPJCPF"), cpf);
          p.insert(QStringLiteral("NOMEREPRESENTANTE"),
                   rep.value(QStringLiteral("NOMEREPRESENTANTE")).trimmed());
          const QVariant achado = db.scalar(
              QStringLiteral("SELECT CODIGOREPRESENTANTE FROM REPRESENTANTE WHERE CNPJCPF = "
                             ":CNPJCPF"),
              {{QStringLiteral("CNPJCPF"), cpf}});
          // Builds "  ENDERECO = :ENDERECO,\n" and so on for each column. chop(2) removes the
          // final ",\n" so the WHERE clause follows cleanly.
          QString assinalamentos;
          for (const QString& c : enderecoEContatos)
            assinalamentos += QStringLiteral("  %1 = :%1,\n").arg(c);
          assinalamentos.chop(2);  // the last one has no comma
          if (achado.isValid() && !achado.isNull()) {
            r.representante = achado.toInt();
            p.insert(QStringLiteral("CODIGOREPRESENTANTE"), r.representante);
            db.exec(QStringLiteral("UPDATE\n  REPRESENTANTE\nSET\n  CNPJCPF = :CNPJCPF,\n"
                                   "  NOMEREPRESENTANTE = :NOMEREPRESENTANTE,\n") +
                        assinalamentos +
                        QStringLiteral("\nWHERE\n  CODIGOREPRESENTANTE = :CODIGOREPRESENTANTE"),
                    p);
            pronto();
            log(QStringLiteral("Representante %1 atualizado.").arg(r.representante));
          } else {
            // Same rule as for the supplier: highest code plus one, 1 on an empty table.
            r.representante =
                db.scalar(QStringLiteral("SELECT MAX(CODIGOREPRESENTANTE) FROM REPRESENTANTE"))
                    .toInt() +
                1;
            p.insert(QStringLiteral("CODIGOREPRESENTANTE"), r.representante);
            // The column list and the placeholder list come from the same joined list, so they
            // stay aligned.
            db.exec(QStringLiteral("INSERT INTO\n  REPRESENTANTE (\n  CODIGOREPRESENTANTE,\n"
                                   "  CNPJCPF,\n  NOMEREPRESENTANTE,\n  ") +
                        enderecoEContatos.join(QStringLiteral(",\n  ")) +
                        QStringLiteral("\n )\n VALUES (\n  :CODIGOREPRESENTANTE,\n  :CNPJCPF,\n"
                                       "  :NOMEREPRESENTANTE,\n  :") +
                        enderecoEContatos.join(QStringLiteral(",\n  :")) + QStringLiteral("\n)"),
                    p);
            pronto();
            log(QStringLiteral("Representante cadastrado com o código %1.").arg(r.representante));
          }
        });

  // 4. The representation link, also for "no representative".
  passo(QStringLiteral("Não foi possível cadastrar o canal de representação com o fornecedor! A "
                       "importação foi cancelada"),
        [&] {
          // The link is the supplier and representative pair, with 0 standing for no
          // representative.
          const QVariantMap p = {{QStringLiteral("CODIGOFORNECEDOR"), r.fornecedor},
                                 {QStringLiteral("CODIGOREPRESENTANTE"), r.representante}};
          QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM CANALREPRESENTACAO WHERE "
                                               "CODIGOFORNECEDOR = :CODIGOFORNECEDOR AND "
                                               "CODIGOREPRESENTANTE = :CODIGOREPRESENTANTE"),
                                p);
          // Inserted only when the pair is missing, so importing the same proposal again adds no
          // duplicate.
          if (!q.next())
            db.exec(QStringLiteral("INSERT INTO CANALREPRESENTACAO(CODIGOFORNECEDOR, "
                                   "CODIGOREPRESENTANTE) VALUES (:CODIGOFORNECEDOR, "
                                   ":CODIGOREPRESENTANTE)"),
                    p);
        });

  // 5. The credentialing: the table's key is body, pregão and supplier; an existing one stays
  // as it is, with its representative, which the proposals then take.
  log(QStringLiteral("Conferindo participantes na licitação..."));
  // Starts as the representative from the sheet; an existing credentialing replaces it below.
  int representanteDasPropostas = r.representante;
  passo(QStringLiteral("Não foi possível credenciar o fornecedor no pregão! A importação foi "
                       "cancelada"),
        [&] {
          const QVariantMap p = {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao},
                                 {QStringLiteral("P_CODIGOPREGAO"), proposta.pregao},
                                 {QStringLiteral("P_CODIGOFORNECEDOR"), r.fornecedor}};
          QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGOREPRESENTANTE, CODIGOFORNECEDOR FROM "
                                               "PREGAOFORNECEDOR WHERE CODIGOORGAO = "
                                               ":P_CODIGOORGAO AND CODIGOPREGAO = :P_CODIGOPREGAO "
                                               "AND CODIGOFORNECEDOR = :P_CODIGOFORNECEDOR"),
                                p);
          // An existing credentialing is left untouched, and its representative becomes the one on
          // the proposals.
          if (q.next()) {
            representanteDasPropostas = q.value(0).toInt();
            pronto();
            log(QStringLiteral("O fornecedor já está credenciado no pregão; o credenciamento "
                               "não foi alterado."));
            return;
          }
          QVariantMap n = p;
          n.insert(QStringLiteral("P_CODIGOREPRESENTANTE"), r.representante);
          // A supplier counts as represented only when it has a representative code of 1 or more.
          n.insert(QStringLiteral("P_REPRESENTADO"),
                   r.representante >= 1 ? QStringLiteral("S") : QStringLiteral("N"));
          n.insert(QStringLiteral("P_CREDENCIADO"), QStringLiteral("S"));
          db.exec(QStringLiteral("INSERT INTO PREGAOFORNECEDOR (\n  CODIGOORGAO,\n"
                                 "  CODIGOPREGAO,\n  CODIGOFORNECEDOR,\n  CODIGOREPRESENTANTE,\n"
                                 "  REPRESENTADO,\n  CREDENCIADO)\nVALUES (\n"
                                 "  :P_CODIGOORGAO,\n  :P_CODIGOPREGAO,\n  :P_CODIGOFORNECEDOR,\n"
                                 "  :P_CODIGOREPRESENTANTE,\n  :P_REPRESENTADO,\n"
                                 "  :P_CREDENCIADO)"),
                  n);
          pronto();
          log(QStringLiteral("Fornecedor credenciado no pregão."));
        });

  // 6. The proposals of the priced items in progress.
  log(QStringLiteral("Cadastrando propostas..."));
  // Situations of the pregão's items by code, used to reject rows whose item is missing or not in
  // progress.
  QHash<int, QString> situacoes;
  for (const ItemDaPlanilha& i : LeItens(dm, proposta.pregao)) situacoes.insert(i.codigo, i.situacao);
  log(QStringLiteral("ITENS"));
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (const PropostaLida::Linha& l : proposta.linhas) {
    // The log line shows the item code, the first 30 characters of the name and the row's amount
    // in Brazilian currency form.
    QString linha = CompletaTexto(QString::number(l.item), 4, QLatin1Char('0'), QStringLiteral("L")) +
                    QStringLiteral(" => ") + l.nome.left(30) + QLatin1Char(' ') +
                    br.toCurrencyString(l.total(), QStringLiteral("R$"), dm.config.DECIMAIS);
    QString motivo;
    // Reasons are checked in this order. A row with no price is "sem preço" even when its item
    // does not exist.
    if (l.valor <= 0)
      motivo = QStringLiteral("sem preço");
    else if (!situacoes.contains(l.item))
      motivo = QStringLiteral("item inexistente no pregão");
    else if (situacoes.value(l.item) != QLatin1String("AN"))
      motivo = QStringLiteral("item fora de andamento");
    // Skipped rows are logged and counted, and do not stop the import.
    if (!motivo.isEmpty()) {
      log(linha + QStringLiteral("  (não importado: %1)").arg(motivo));
      ++r.naoImportadas;
      continue;
    }
    log(linha);
    passo(QStringLiteral("Não foi possível cadastrar a proposta do item %1! A importação foi "
                         "cancelada")
              .arg(l.item),
          [&] {
            QVariantMap p = {{QStringLiteral("CODIGOORGAO"), dm.login.codigoOrgao},
                             {QStringLiteral("CODIGOPREGAO"), proposta.pregao},
                             {QStringLiteral("CODIGOITEM"), l.item},
                             {QStringLiteral("CODIGOFORNECEDOR"), r.fornecedor},
                             {QStringLiteral("CODIGOREPRESENTANTE"), representanteDasPropostas},
                             {QStringLiteral("VALORPROPOSTA"), l.valor},
                             {QStringLiteral("NOMEMARCA"), nuloSeVazio(l.marca)}};
            const QString onde = QStringLiteral(
                "WHERE CODIGOORGAO = :CODIGOORGAO\n  AND CODIGOPREGAO = :CODIGOPREGAO\n"
                "  AND CODIGOITEM = :CODIGOITEM\n  AND CODIGOFORNECEDOR = :CODIGOFORNECEDOR");
            // The lowest existing proposal of this supplier for the item is updated. Any other
            // proposals of that pair stay as they are.
            const QVariant existente = db.scalar(
                QStringLiteral("SELECT MIN(CODIGOPROPOSTA) FROM PREGAOPROPOSTA\n") + onde,
                {{QStringLiteral("CODIGOORGAO"), dm.login.codigoOrgao},
                 {QStringLiteral("CODIGOPREGAO"), proposta.pregao},
                 {QStringLiteral("CODIGOITEM"), l.item},
                 {QStringLiteral("CODIGOFORNECEDOR"), r.fornecedor}});
            if (existente.isValid() && !existente.isNull()) {
              p.insert(QStringLiteral("CODIGOPROPOSTA"), existente.toInt());
              db.exec(QStringLiteral("UPDATE PREGAOPROPOSTA SET\n"
                                     "  CODIGOREPRESENTANTE = :CODIGOREPRESENTANTE,\n"
                                     "  VALORPROPOSTA = :VALORPROPOSTA,\n"
                                     "  NOMEMARCA = :NOMEMARCA\n") +
                          onde + QStringLiteral("\n  AND CODIGOPROPOSTA = :CODIGOPROPOSTA"),
                      p);
            } else {
              // A new proposal code is the highest plus one. Its date and time are now, the
              // quantity comes from the sheet, and both the validity date and the delivery date
              // are today plus 30 days.
              p.insert(QStringLiteral("CODIGOPROPOSTA"),
                       db.scalar(QStringLiteral("SELECT MAX(CODIGOPROPOSTA) FROM PREGAOPROPOSTA"))
                               .toInt() +
                           1);
              p.insert(QStringLiteral("DATAPROPOSTA"), Clock::today());
              p.insert(QStringLiteral("HORAPROPOSTA"), Clock::time());
              p.insert(QStringLiteral("NRQUANTIDADE"), l.quantidade);
              p.insert(QStringLiteral("PRAZO"), Clock::today().addDays(30));
              db.exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, "
                                     "CODIGOITEM, CODIGOFORNECEDOR, CODIGOPROPOSTA, "
                                     "CODIGOREPRESENTANTE, SITUACAOPROPOSTA, DATAPROPOSTA, "
                                     "HORAPROPOSTA, NRQUANTIDADE, DTVALIDADEPROPOSTA, "
                                     "DTPRAZOENTREGAEXECUCAO, DSFORMAPAGAMENTO, VALORPROPOSTA, "
                                     "NOMEMARCA)\nVALUES (:CODIGOORGAO, :CODIGOPREGAO, "
                                     ":CODIGOITEM, :CODIGOFORNECEDOR, :CODIGOPROPOSTA, "
                                     ":CODIGOREPRESENTANTE, 99, :DATAPROPOSTA, :HORAPROPOSTA, "
                                     ":NRQUANTIDADE, :PRAZO, :PRAZO, 'A VISTA', :VALORPROPOSTA, "
                                     ":NOMEMARCA)"),
                      p);
            }
          });
    // Called once per imported row, after its write succeeded.
    pronto();
    ++r.importadas;
  }
  // A blank line separates the item list from the closing summary.
  log(QString());
  log(QStringLiteral("%1 proposta(s) importada(s); %2 linha(s) não importada(s).")
          .arg(r.importadas)
          .arg(r.naoImportadas));
  log(QStringLiteral("Procedimento de importação concluído!"));
  return r;
}

}  // namespace PropostaExcel
