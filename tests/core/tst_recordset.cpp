/*
 * Exercises RecordSet against a fresh TestFixture database in each test. Each test builds a record
 * set, either by hand through suppliers() or taken from the fixture's data module, and opens it.
 * It then drives append, edit, setValue, post, cancel or remove, and checks both the record set's
 * state and what the table holds through scalar queries. The tests pin down these rules: posts
 * reach the table at once; a refused post leaves the record in Insert or Edit with what was typed;
 * and an update is located by the key plus the old values of the changed columns unless KeyOnly is
 * set. RecordSetModel and FieldBinding follow the record set's current record.
 */
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "TestFixture.h"
#include "core/Refusal.h"
#include "core/db/RecordSet.h"
#include "core/db/Schema.h"
#include "core/ui/FieldBinding.h"
#include "core/ui/RecordSetModel.h"

namespace {
// A supplier record set built by hand, independent of the data module's definitions.
std::unique_ptr<RecordSet> suppliers(Database& db) {
  // Each FORNECEDOR column from Schema becomes a field through fieldFromSqlType. CODIGOFORNECEDOR
  // alone is the key, and NOT NULL columns become required, which the refusal test relies on.
  QList<FieldDef> fields;
  for (const ColumnDef& c : Schema::table(QStringLiteral("FORNECEDOR"))->columns) {
    FieldDef f = fieldFromSqlType(c.name, c.type);
    f.inKey = c.name == QStringLiteral("CODIGOFORNECEDOR");
    f.required = c.notNull;
    fields << f;
  }
  // ROTULO is marked calculated and has no SQL type. Its value comes only from onCalcFields below.
  FieldDef calc;
  calc.name = QStringLiteral("ROTULO");
  calc.calculated = true;
  fields << calc;
  auto rs = std::make_unique<RecordSet>(
      db, QStringLiteral("cdsTeste"), QStringLiteral("FORNECEDOR"),
      QStringLiteral(
          "SELECT * FROM FORNECEDOR WHERE CODIGOFORNECEDOR >= :P_MINIMO ORDER BY CODIGOFORNECEDOR"),
      fields);
  // The callback receives the row index and writes through setCalculated. For example, RAZAOSOCIAL
  // 'ALFA' and CIDADE 'CURITIBA' give 'ALFA/CURITIBA'.
  rs->onCalcFields = [](RecordSet& r, int row) {
    r.setCalculated(row, QStringLiteral("ROTULO"),
                    r.value(row, QStringLiteral("RAZAOSOCIAL")).toString() + QStringLiteral("/") +
                        r.value(row, QStringLiteral("CIDADE")).toString());
  };
  // With P_MINIMO at 0 the query returns every supplier whose code is 0 or more.
  rs->setParam(QStringLiteral("P_MINIMO"), 0);
  return rs;
}

// Appends a row, fills the key and the columns the supplier table requires, and posts. The post
// writes to FORNECEDOR straight away, so callers can count table rows right after.
void addSupplier(RecordSet& rs, int code, const QString& name) {
  rs.append();
  rs.setValue(QStringLiteral("CODIGOFORNECEDOR"), code);
  rs.setValue(QStringLiteral("RAZAOSOCIAL"), name);
  rs.setValue(QStringLiteral("NOMEFANTASIA"), name);
  rs.setValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
  rs.post();
}
}  // namespace

class TestRecordSet : public QObject {
  Q_OBJECT

 private slots:
  void insertEditDeleteReachTheDatabaseAtOnce() {
    TestFixture f;
    auto rs = suppliers(f.db());
    rs->open();
    // The fixture starts with no suppliers, so the opened set is empty.
    QCOMPARE(rs->rowCount(), 0);
    addSupplier(*rs, 1, QStringLiteral("ALFA"));
    addSupplier(*rs, 2, QStringLiteral("BETA"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 2);

    // locate makes the row whose key equals 1 current, and edit and setValue then act on that row.
    QVERIFY(rs->locate({QStringLiteral("CODIGOFORNECEDOR")}, {1}));
    rs->edit();
    rs->setValue(QStringLiteral("CIDADE"), QStringLiteral("CURITIBA"));
    // ROTULO is recalculated as soon as CIDADE changes, before any post.
    QCOMPARE(rs->value(QStringLiteral("ROTULO")).toString(), QStringLiteral("ALFA/CURITIBA"));
    rs->post();
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT CIDADE FROM FORNECEDOR WHERE CODIGOFORNECEDOR = 1"))
                 .toString(),
             QStringLiteral("CURITIBA"));

    // remove deletes the current row from both the record set and the table, leaving supplier 2.
    rs->remove();
    QCOMPARE(rs->rowCount(), 1);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
  }

  void cancelRestoresAndRequiredFieldsAreRefused() {
    TestFixture f;
    auto rs = suppliers(f.db());
    rs->open();
    addSupplier(*rs, 1, QStringLiteral("ALFA"));
    rs->edit();
    rs->setValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("OUTRO"));
    // cancel brings back the value the row had before edit.
    rs->cancel();
    QCOMPARE(rs->asString(QStringLiteral("RAZAOSOCIAL")), QStringLiteral("ALFA"));

    rs->append();
    rs->setValue(QStringLiteral("CODIGOFORNECEDOR"), 2);
    // RAZAOSOCIAL is NOT NULL, so suppliers() marked it required. post refuses the row and names
    // the field in the message.
    try {
      rs->post();
      QFAIL("post without the required company name was accepted");
    } catch (const Refusal& e) {
      QVERIFY(e.message().contains(QStringLiteral("RAZAOSOCIAL")));
    }
    QCOMPARE(rs->state(), RecordSet::State::Insert);  // what was typed stays
    // cancel drops the appended row, so only supplier 1 remains.
    rs->cancel();
    QCOMPARE(rs->rowCount(), 1);
  }

  void validatorRejectsAndKeepsTheOldValue() {
    TestFixture f;
    auto rs = suppliers(f.db());
    // The validator runs inside setValue. Throwing Refusal makes setValue throw and leaves the
    // field as it was.
    rs->field(QStringLiteral("UF")).validate = [](const QVariant& v) {
      if (v.toString() == QStringLiteral("XX")) throw Refusal(QStringLiteral("UF inválida"));
    };
    rs->open();
    addSupplier(*rs, 1, QStringLiteral("ALFA"));
    rs->edit();
    rs->setValue(QStringLiteral("UF"), QStringLiteral("PR"));
    QVERIFY_THROWS_EXCEPTION(Refusal, rs->setValue(QStringLiteral("UF"), QStringLiteral("XX")));
    QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("PR"));
  }

  void updateLocatesByKeyAndOldValuesOfChangedColumns() {
    TestFixture f;
    auto rs = suppliers(f.db());
    rs->open();
    addSupplier(*rs, 1, QStringLiteral("ALFA"));
    // Another workstation changes the same column meanwhile.
    f.db().exec(
        QStringLiteral("UPDATE FORNECEDOR SET RAZAOSOCIAL = 'MUDOU' WHERE CODIGOFORNECEDOR = 1"));
    // The set still holds 'ALFA' as the old RAZAOSOCIAL. The update looks for key 1 with that old
    // value, finds no row because the table has 'MUDOU', and refuses, keeping the record in Edit.
    rs->edit();
    rs->setValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("MINHA"));
    QVERIFY_THROWS_EXCEPTION(Refusal, rs->post());
    QCOMPARE(rs->state(), RecordSet::State::Edit);
    rs->cancel();

    // A change of another column is not a conflict; key-only mode overwrites.
    f.db().exec(QStringLiteral("UPDATE FORNECEDOR SET CIDADE = 'X' WHERE CODIGOFORNECEDOR = 1"));
    // Only IE changes, so the update is located by the key and the old IE, and the outside change
    // to CIDADE does not stop it. CIDADE is not written back with the stale value, as the final
    // 'X' shows.
    rs->edit();
    rs->setValue(QStringLiteral("IE"), QStringLiteral("123"));
    rs->post();
    // KeyOnly locates by key alone, so 'MINHA' overwrites the table's 'MUDOU' although the set
    // still held 'ALFA'. The row then reads 'MINHA' + '123' + 'X' = 'MINHA123X'.
    rs->updateMode = RecordSet::UpdateMode::KeyOnly;
    rs->edit();
    rs->setValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("MINHA"));
    rs->post();
    QCOMPARE(f.db()
                 .scalar(QStringLiteral("SELECT RAZAOSOCIAL || IE || CIDADE FROM FORNECEDOR"))
                 .toString(),
             QStringLiteral("MINHA123X"));
  }

  // A memo changed by another workstation while this one edited it is not overwritten; an
  // unchanged memo (empty, null or long) does not stand in the way of a save.
  void memoChangedMeanwhileIsNotOverwritten_data() {
    // Each row stores a different ESPECIFICACAO memo: text, null, an empty string, and 40000
    // accented characters.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text") << QVariant(QStringLiteral("Caneta azul, ponta média."));
    QTest::newRow("null") << QVariant();
    QTest::newRow("empty") << QVariant(QStringLiteral(""));
    QTest::newRow("long, accented") << QVariant(QString(40000, QChar(0x00E7)));
  }
  void memoChangedMeanwhileIsNotOverwritten() {
    QFETCH(QVariant, stored);
    TestFixture f;
    // Rows for the class and unit codes that the product row uses are inserted before it.
    f.db().exec(QStringLiteral("INSERT INTO CLASSE (CODIGOCLASSE, NOMECLASSE) VALUES ('1', 'A')"));
    f.db().exec(QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE) VALUES ('UN')"));
    f.db().exec(
        QStringLiteral("INSERT INTO PRODUTO (CODIGOPRODUTO, NOMEPRODUTO, CODIGOCLASSE,\n"
                       "  CODIGOUNIDADE, ESPECIFICACAO) VALUES (1, 'CANETA', '1', 'UN', :E)"),
        {{QStringLiteral("E"), stored}});
    // Fields come straight from the PRODUTO schema, with CODIGOPRODUTO as the only key.
    QList<FieldDef> fields;
    for (const ColumnDef& c : Schema::table(QStringLiteral("PRODUTO"))->columns) {
      FieldDef fd = fieldFromSqlType(c.name, c.type);
      fd.inKey = c.name == QStringLiteral("CODIGOPRODUTO");
      fields << fd;
    }
    RecordSet rs(f.db(), QStringLiteral("cdsProdutoTeste"), QStringLiteral("PRODUTO"),
                 QStringLiteral("SELECT * FROM PRODUTO"), fields);
    rs.open();

    // Nobody else changed it: the save goes through.
    rs.edit();
    rs.setValue(QStringLiteral("ESPECIFICACAO"), QStringLiteral("minha versão"));
    // The memo in the table still equals the value read at open, whatever it was, so the old-value
    // check matches and the save goes through.
    rs.post();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT ESPECIFICACAO FROM PRODUTO")).toString(),
             QStringLiteral("minha versão"));

    // Another workstation changes it meanwhile: the save is refused and the row keeps theirs.
    f.db().exec(QStringLiteral("UPDATE PRODUTO SET ESPECIFICACAO = :E"),
                {{QStringLiteral("E"), stored}});
    rs.edit();
    rs.setValue(QStringLiteral("ESPECIFICACAO"), QStringLiteral("outra versão"));
    // The set's old value is 'minha versão' but the table now holds stored again. The update
    // matches no row and is refused.
    QVERIFY_THROWS_EXCEPTION(Refusal, rs.post());
    QCOMPARE(rs.state(), RecordSet::State::Edit);
    const QVariant now = f.db().scalar(QStringLiteral("SELECT ESPECIFICACAO FROM PRODUTO"));
    // Null and empty both give an empty toString, so null-ness is compared on its own.
    QCOMPARE(now.isNull(), stored.isNull());
    QCOMPARE(now.toString(), stored.toString());
    rs.cancel();
  }

  void duplicateKeyKeepsTheRecordInInsert() {
    TestFixture f;
    auto rs = suppliers(f.db());
    rs->open();
    addSupplier(*rs, 1, QStringLiteral("ALFA"));
    rs->append();
    rs->setValue(QStringLiteral("CODIGOFORNECEDOR"), 1);
    rs->setValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("DUPLICADO"));
    rs->setValue(QStringLiteral("NOMEFANTASIA"), QStringLiteral("DUPLICADO"));
    rs->setValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // A second row with key 1 is rejected by the database itself, so post throws DatabaseError
    // rather than Refusal.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->post());
    QCOMPARE(rs->state(), RecordSet::State::Insert);
    // The record keeps what was typed, ready to be corrected.
    QCOMPARE(rs->asString(QStringLiteral("RAZAOSOCIAL")), QStringLiteral("DUPLICADO"));
  }

  void joinedColumnsAreNeverWritten() {
    TestFixture f;
    QList<FieldDef> fields;
    for (const ColumnDef& c : Schema::table(QStringLiteral("ORGAO"))->columns) {
      FieldDef fd = fieldFromSqlType(c.name, c.type);
      fd.inKey = c.name == QStringLiteral("CODIGOORGAO");
      fields << fd;
    }
    FieldDef joined =
        fieldFromSqlType(QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("VARCHAR(100)"));
    // NOMEEQUIPEAPOIO comes from the joined EQUIPEAPOIO table. Taking it out of key, WHERE and
    // UPDATE keeps it out of the statement posted to ORGAO.
    joined.inKey = joined.inWhere = joined.inUpdate = false;
    fields << joined;
    RecordSet rs(
        f.db(), QStringLiteral("cdsOrgaoTeste"), QStringLiteral("ORGAO"),
        QStringLiteral(
            "SELECT ORGAO.*, EQUIPEAPOIO.NOMEEQUIPEAPOIO FROM ORGAO\n"
            "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = ORGAO.CODIGOEQUIPEAPOIO"),
        fields);
    rs.open();
    // The fixture's first ORGAO row joins to the team named ADMINISTRADOR.
    QCOMPARE(rs.asString(QStringLiteral("NOMEEQUIPEAPOIO")), QStringLiteral("ADMINISTRADOR"));
    rs.edit();
    rs.setValue(QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("OUTRO"));
    rs.setValue(QStringLiteral("CIDADE"), QStringLiteral("LONDRINA"));
    // The post writes CIDADE to ORGAO and succeeds although the joined column was changed in the
    // set. EQUIPEAPOIO keeps its name.
    rs.post();
    QCOMPARE(f.db()
                 .scalar(QStringLiteral(
                     "SELECT NOMEEQUIPEAPOIO FROM EQUIPEAPOIO WHERE CODIGOEQUIPEAPOIO = 1"))
                 .toString(),
             QStringLiteral("ADMINISTRADOR"));
  }

  // The driver would compare a null with a NOT NULL key as 0 and find the placeholder row 0.
  void aNullParameterSelectsNoRow() {
    TestFixture f;
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsRepresentante"));
    rs.setParam(QStringLiteral("P_CODIGOREPRESENTANTE"), QVariant());
    rs.open();
    // A null parameter gives no rows, while 0 gives exactly the row whose key is 0.
    QCOMPARE(rs.rowCount(), 0);
    // The set is closed before the parameter changes and reopened so the query runs again with the
    // new value.
    rs.close();
    rs.setParam(QStringLiteral("P_CODIGOREPRESENTANTE"), 0);
    rs.open();
    QCOMPARE(rs.rowCount(), 1);
  }

  void charColumnsComeBackPaddedToTheirWidth() {
    TestFixture f;
    f.db().exec(
        QStringLiteral("UPDATE EQUIPEAPOIO SET TELEFONE2 = '1234' WHERE CODIGOEQUIPEAPOIO = 1"));
    RecordSet& rs = f.dm().cds(QStringLiteral("cdsEquipeApoio"));
    rs.setParam(QStringLiteral("P_CODIGOEQUIPEAPOIO"), 1);
    rs.open();
    // '1234' is read back with six trailing spaces, ten characters in all.
    QCOMPARE(rs.asString(QStringLiteral("TELEFONE2")), QStringLiteral("1234      "));
  }

  void gridAndBindingFollowTheRecordSet() {
    TestFixture f;
    auto rs = suppliers(f.db());
    rs->field(QStringLiteral("UF")).validate = [](const QVariant& v) {
      if (v.toString() == QStringLiteral("XX")) throw Refusal(QStringLiteral("UF inválida"));
    };
    rs->open();
    addSupplier(*rs, 1, QStringLiteral("BETA"));
    addSupplier(*rs, 2, QStringLiteral("ALFA"));
    // The third column passes extra arguments, and ATIVO 'S' then reads back under CheckStateRole
    // as Qt::Checked.
    RecordSetModel model(*rs, {{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("Código")},
                               {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Nome")},
                               {QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 0, true}});
    QTableView grid;
    bindGrid(&grid, &model);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Nome"));
    QCOMPARE(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Sorting by the name column puts ALFA on the first model row, although it was appended
    // second.
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("ALFA"));

    // Choosing a grid row moves the record set's current record, which recNo reports.
    grid.setCurrentIndex(model.index(1, 0));
    QCOMPARE(rs->recNo(), 1);
    QLineEdit uf;
    // The binding writes the box's text through setValue on editingFinished, putting the record
    // into Edit. A Refusal reaches f.prompt instead of escaping the signal.
    FieldBinding::bind(&uf, *rs, QStringLiteral("UF"), f.prompt);
    uf.setText(QStringLiteral("SC"));
    emit uf.editingFinished();
    QCOMPARE(rs->state(), RecordSet::State::Edit);
    QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("SC"));
    uf.setText(QStringLiteral("XX"));
    emit uf.editingFinished();
    QCOMPARE(f.prompt.last(), QStringLiteral("UF inválida"));
    // The field keeps its value; the box keeps what was typed, to be corrected.
    QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("SC"));
    QCOMPARE(uf.text(), QStringLiteral("XX"));
  }
};

QTEST_MAIN(TestRecordSet)
#include "tst_recordset.moc"
