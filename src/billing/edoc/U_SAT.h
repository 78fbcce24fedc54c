#pragma once
// The SAT client of one point-of-sale coupon: the coupon's SAT settings, the
// CF-e text, and the send, query, cancellation and print requests to the SAT
// endpoint (a document-manager endpoint at the point of sale's SAT address).
// The form TF_SAT is never shown: it only holds the queries, the HTTP client
// and the tag writer, one instance for every TSAT.
#include <string>

#include "foundation/aberturas/Edoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"

namespace db {
class TDatabase;
class TDataSet;
class TQuery;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace rtl {
class TStringList;
}
namespace vcl {
class TRxDBRichEdit;
}

// The queried CF-e does not exist at the SAT.
class TRegistroNaoEncontrado : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TF_SAT : public vcl::TForm {
    VCL_CLASS(TF_SAT, vcl::TForm)
public:
    explicit TF_SAT(rtl::TComponent* AOwner);

    net::TIdHTTP* IdHTTP1 = nullptr;
    // The coupon's settings on the point-of-sale connection and on "Data_Base".
    db::TQuery* Q_PDV_CUPOM = nullptr;
    db::TQuery* Q_PDV_CUPOM_DBE = nullptr;
    db::TQuery* Q_PARAMETRO_PDV = nullptr;
    db::TQuery* Q_TagsSAT = nullptr;
    db::TQuery* Q_TagsSatItem = nullptr;
    // Subtotal discount and surcharge of the items; the CF-e text does not carry them.
    db::TQuery* Q_TagsSAT_Soma_Totais = nullptr;
    db::TQuery* Q_TagsRecebCupom = nullptr;

    // One "field=value" line per column up to the column FIM, nulls skipped,
    // values folded, made one line and trimmed.
    void GerarTags(rtl::TStringList& arquivo, db::TDataSet& Q_Tags);
    std::string ReplaceCaracteres(const std::string& value);

    // The point-of-sale connection the queries run on.
    db::TDatabase& ConexaoPDV();

private:
    db::TDatabase* FConexaoPDV = nullptr;
};

class TSAT : public rtl::TObject {
public:
    // Reads the coupon's SAT settings (through Q_PDV_CUPOM for tcDBE, through
    // Q_PDV_CUPOM_DBE for tcBDE) and refuses missing ones with their message.
    TSAT(double id_cupom, TTipoConexao tipoConexao);
    // Only the point of sale's address, port, series and printing.
    explicit TSAT(double sequencialPDV);
    ~TSAT() override;
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    U_KORVA::TRetornoManager enviarCFESat(int vExisteCST900, TNFCe& rCFe, db::TDataSet& q_Parametros,
                                          vcl::TRxDBRichEdit* mmFita);
    // Raises TRegistroNaoEncontrado when the SAT does not know the coupon.
    U_KORVA::TRetornoManager ConsultarCFeSAT();
    // The reason is not sent: the SAT cancels by the key alone.
    U_KORVA::TRetornoManager CancelarCFESAT(const std::string& Chave_Acesso, const std::string& justificativa);
    void GerarTX2Sat(int vExisteCST900, TNFCe& rCFe, db::TDataSet& q_Parametros, vcl::TRxDBRichEdit* mmFita);
    void ImprimirCFE(const std::string& chaveAcesso, std::string& result);

    const std::string& descricao() const { return FDescricao; }
    void setDescricao(const std::string& v) { FDescricao = v; }
    const std::string& chave() const { return FChave; }
    void setChave(const std::string& v) { FChave = v; }
    const std::string& numeroCupom() const { return FNumeroCupom; }
    void setNumeroCupom(const std::string& v) { FNumeroCupom = v; }
    const std::string& protocolo() const { return FProtocolo; }
    void setProtocolo(const std::string& v) { FProtocolo = v; }
    const std::string& delimitador() const { return FDelimitador; }
    void setDelimitador(const std::string& v) { FDelimitador = v; }
    const std::string& Stat() const { return FStat; }
    void setStat(const std::string& v) { FStat = v; }
    const std::string& NomeImpressora() const { return FNomeImpressora; }
    void setNomeImpressora(const std::string& v) { FNomeImpressora = v; }
    const std::string& Serie() const { return FSerie; }
    void setSerie(const std::string& v) { FSerie = v; }

private:
    void Ler(double id_cupom, TTipoConexao tipoConexao);
    void LerPDV(double sequencialPDV);
    // Closes the form's queries and frees the form.
    static void Liberar();
    std::string Endereco(const std::string& caminho) const;
    // An answer carrying the endpoint's error form raises its message.
    void VerificarExcecao(const std::string& resposta) const;
    // The answer's fields: the first `campos`, then the rest from the
    // delimiter that ends the last of them (the delimiter included).
    std::vector<std::string> LerCampos(const std::string& resposta, size_t campos, std::string& resto) const;
    void AtualizarTX2(double idCupom, const std::string& texto);
    void AtualizarCupom(const U_KORVA::TRetornoManager& r);

    std::string FPortaSat;
    std::string FIpSat;
    std::string FSerie;
    double FSequencialPDV = 0;
    std::string FIdCupom;
    std::string FDelimitador;
    std::string FDescricao;
    std::string FChave;
    std::string FNumeroCupom;
    std::string FProtocolo;
    std::string FStat;
    std::string FNumeroCupomConsulta;
    std::string FNomeImpressora;
    std::string FFormaImpressao;
    std::string FDataEmissao;
    std::string FHoraEmissao;
};

namespace U_SAT {
// The one form of the unit: created by the first coupon constructor, freed by
// the destructor of a TSAT.
extern TF_SAT* F_SAT;
}  // namespace U_SAT
