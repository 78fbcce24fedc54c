#pragma once
// Voiding of skipped NF-e or NFS-e numbers: the range, its reason and
// direction are sent through the NF-e component or the document-manager
// server, and an accepted voiding is stored with its protocol and listed.
#include <string>

#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace vcl {
class TComboBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TLabel;
}  // namespace vcl

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    VCL_CLASS(TF_Inutilizacao_eDoc, TF_DetailGrid5)
public:
    explicit TF_Inutilizacao_eDoc(rtl::TComponent* AOwner);

    db::TQuery* Q_Inutilizacoes = nullptr;
    db::TQuery* Q_inutilizacaoEdoc = nullptr;
    db::TUpdateSQL* UPD_inutilizacaoEdoc = nullptr;
    db::TDataSource* DS_Inutilizacoes = nullptr;
    db::TDataSource* DS_inutilizacaoEdoc = nullptr;
    vcl::TDBEdit* edtSerie = nullptr;
    vcl::TDBEdit* edtFaixaInicial = nullptr;
    vcl::TDBEdit* edtFaixaFinal = nullptr;
    vcl::TDBMemo* memoMotivo = nullptr;
    vcl::TComboBox* cmbOperacao = nullptr;
    vcl::TDBGrid* DBGridInutilizacoes = nullptr;
    net::TIdHTTP* IdHTTP1 = nullptr;
    // The document-manager server of the last voiding through it.
    std::string ServerURL;

    void setarTipoInutilizacao(double pnota_servico_eletronica);
    void setarProtocolo(const std::string& numero_protocolo);
    void setarRetorno(const std::string& retorno_edoc);
    void validaRetornoInutilizacao(const std::string& retorno);
    void validaException(const std::string& texto);
    void inutiliza();
    void FormShow(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void Q_inutilizacaoEdocNewRecord(db::TDataSet& DataSet);

private:
    void inutilizarFaixa(const std::string& inicial, const std::string& final, double empresa,
                         const std::string& serie, const std::string& motivo);
    void reabrirConsultas();
    void gravarEntrada();
};

namespace U_Inutilizacao_eDoc {
// 0 NF-e, any other value NFS-e; stays set for the next dialog.
extern double vTipoInutilizacao;
extern std::string vProtocolo;
extern std::string vRetorno;
}  // namespace U_Inutilizacao_eDoc

extern TF_Inutilizacao_eDoc* F_Inutilizacao_eDoc;
