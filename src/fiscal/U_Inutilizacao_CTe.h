#pragma once
// Voiding of skipped CT-e numbers of a carrier through the document-manager
// server: the company, the issuing carrier, the series, the range and the
// reason; an accepted voiding is stored with its protocol and listed.
#include <string>

#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace vcl {
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
    VCL_CLASS(TF_Inutilizacao_CTe, TF_DetailGrid5)
public:
    explicit TF_Inutilizacao_CTe(rtl::TComponent* AOwner);

    db::TQuery* Q_inutilizacaoCTe = nullptr;
    db::TUpdateSQL* UPD_inutilizacaoCTe = nullptr;
    db::TQuery* Q_Inutilizacoes = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TQuery* Q_BuscaEntidade = nullptr;
    db::TDataSource* DS_inutilizacaoCTe = nullptr;
    db::TDataSource* DS_Inutilizacoes = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    vcl::TEdit* edtEmitente = nullptr;
    vcl::TSpeedButton* sbEmitente = nullptr;
    vcl::TLabel* lblEmitente = nullptr;
    vcl::TDBEdit* edtSerie = nullptr;
    vcl::TDBEdit* edtFaixaInicial = nullptr;
    vcl::TDBEdit* edtFaixaFinal = nullptr;
    vcl::TDBMemo* memoMotivo = nullptr;
    vcl::TDBGrid* DBGridInutilizacoes = nullptr;
    net::TIdHTTP* IdHTTP1 = nullptr;
    std::string ServerURL;
    // The carrier preset for the next show; 0 when none.
    double vEmitente = 0;

    void fncSetEmitente(double pEmitente) { vEmitente = pEmitente; }
    void FormShow(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void inutiliza();
    void enviarInutilizacaoCTe(const std::string& inicial, const std::string& final, double empresa,
                               const std::string& serie, const std::string& motivo);
    void validaException(const std::string& retorno);
    void validaRetornoInutilizacao(const std::string& retorno);
    void setarProtocolo(const std::string& numero_protocolo);
    void setarRetorno(const std::string& retorno_edoc);
    void setarEmitenteDefault();
    void sbEmitenteClick(rtl::TObject* Sender);
    void edtEmitenteExit(rtl::TObject* Sender);
    void edtEmitenteKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBLookupComboBox1CloseUp(rtl::TObject* Sender);
    void atualizaGrid();
    void Q_inutilizacaoCTeAfterInsert(db::TDataSet& DataSet);
    void Q_inutilizacaoCTeBeforePost(db::TDataSet& DataSet);

private:
    // The entry row in edit state (a new row when there is none).
    void Editando();
    // The carrier code typed, 0 when empty or not a number.
    double CodigoEmitente() const;
};

namespace U_Inutilizacao_CTe {
// The last protocol and answer text; the default carrier's entity (0 when
// the company has none).
extern std::string vProtocolo;
extern std::string vRetorno;
extern double vEmitenteDefault;
}  // namespace U_Inutilizacao_CTe

extern TF_Inutilizacao_CTe* F_Inutilizacao_CTe;
