#pragma once
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class RecordSet;
class TmodVESTRA;

// The representation channels (CANALREPRESENTACAO) and the credentialing history seen from one
// side: the supplier screen lists its representatives, the representative screen its
// suppliers. Channels are written by direct statements, never through a record set.
class CanalRepresentacao {
 public:
  enum class Lado { Fornecedor, Representante };

  CanalRepresentacao(TmodVESTRA& dm, Lado lado);
  ~CanalRepresentacao();
  CanalRepresentacao(const CanalRepresentacao&) = delete;
  CanalRepresentacao& operator=(const CanalRepresentacao&) = delete;

  Lado lado() const { return m_lado; }
  // Key column of this side and of the other one (CODIGOFORNECEDOR, CODIGOREPRESENTANTE).
  QString chave() const;
  QString chaveOutro() const;
  // The data module's record set of the other side (cdsRepresentante on the supplier side).
  RecordSet& outro();

  RecordSet& canais() { return *m_canais; }
  RecordSet& historico() { return *m_historico; }
  // Lists of the record with this code (a null code, as while inserting, lists nothing).
  void carregaCanais(const QVariant& codigo);
  void carregaHistorico(const QVariant& codigo);

  // "Vincular": the text search of the other side; the record chosen (one with a CNPJ/CPF) is
  // linked and the list positioned on it. False when nothing was chosen. A channel that exists
  // already is refused.
  bool vincular(const QVariant& codigo);
  // "Desvincular": asks, deletes the selected channel and takes it off the list. False when
  // there was no channel or the answer was No.
  bool desvincular();
  // "Incluir" / "Alterar": opens the other side's record set on the selected channel's record,
  // lets show() run its dialog (show inserts the new record itself for "Incluir"), links a
  // new record saved there and reloads the list. On the supplier side the representative
  // saved meanwhile is not asked about a channel.
  void manutencao(const QVariant& codigo, bool incluir,
                  const std::function<void(RecordSet&)>& show);

 private:
  void insereCanal(const QString& statement, const QVariant& fornecedor,
                   const QVariant& representante);
  bool listado(const QVariant& codigoOutro) const;
  void vinculaNovo(const QVariant& codigo);

  TmodVESTRA& m_dm;
  Lado m_lado;
  std::unique_ptr<RecordSet> m_canais;
  std::unique_ptr<RecordSet> m_historico;
};
