#pragma once
// "Consulta Cadastro": asks the state tax service's taxpayer registry whether
// a tax number is registered and enabled in a state, through the
// document-manager server or the fiscal-document component, with the answers
// kept a day in the database. Billing and order entry call ConsultaCNPJ on
// one hidden instance; ConsultaNovoCNPJ runs it as a dialog.
#include <string>
#include <string_view>

#include "vcl/Forms.h"

namespace vcl {
class TComboBox;
class TLabel;
class TPanel;
class TRadioButton;
class TcxButton;
class TEdit;
}  // namespace vcl

// One parsed registry answer.
struct TXMLCadastro {
    std::string XML;
    std::string SituacaoRetorno;  // cStat of the answer
    std::string MotivoRetorno;    // xMotivo, or an error text
    std::string SituacaoCadastro; // cSit of the registration, "1" = enabled
    std::string Nome, Fantasia, CNPJ, IE, Endereco, Numero, Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
    // The registry could not be asked: no parameters for the company, the
    // query's own tables unreadable, the native query failed, the manager
    // could not be reached or gave no answer of its own, or the tax service
    // answered that it is paused (108, 109).
    bool FalhaComunicacao = false;
};

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };
std::string NomeDocumento(TTipoDocumentoConsulta Tipo);

class TF_CEP;

class TF_SEFAZ : public vcl::TForm {
    VCL_CLASS(TF_SEFAZ, vcl::TForm)
public:
    explicit TF_SEFAZ(rtl::TComponent* AOwner);

    // ---- dialog mode -------------------------------------------------------
    vcl::TLabel* L_documento = nullptr;  // names the document type
    vcl::TEdit* E_documento = nullptr;   // the number asked for, read-only
    vcl::TLabel* L_uf = nullptr;
    vcl::TComboBox* cmbUF = nullptr;
    vcl::TcxButton* cxButton1 = nullptr;  // "&Prosseguir"
    vcl::TLabel* L_progresso = nullptr;   // progress text
    vcl::TPanel* P_resultado = nullptr;   // lower panel: name, addresses, confirm
    vcl::TLabel* L_nome = nullptr;
    vcl::TRadioButton* R_endereco1 = nullptr;  // the registry's address
    vcl::TRadioButton* R_endereco2 = nullptr;  // the postal-code service's address
    vcl::TLabel* L_cep = nullptr;
    vcl::TcxButton* b_confirmar = nullptr;  // "C&onfirmar"

    // ---- state -------------------------------------------------------------
    double CodigoEmpresa = 0;
    TTipoDocumentoConsulta TipoDocumento = tdCNPJ;
    std::string Documento;
    int Resultado = -1;
    int v_Height = 0;
    TXMLCadastro XMLCadastro;
    TF_CEP* F_CEP = nullptr;  // the postal-code check, made with the form

    // 0 enabled, 1 registered but not enabled, -1 no usable answer, 9 the
    // registry could not be asked (FalhaComunicacao). Never raises for
    // registry problems.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    // Shows the form as a dialog for the number; the result of the last query
    // (-1 until one ran).
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);
    void Inicializa(double CodigoEmpresa);

    static std::string GetValueTag(std::string_view sTag, std::string_view sXML);
    static bool FindString(std::string_view sSubString, std::string_view sString);

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void cmbUFKeyPress(rtl::TObject* Sender, char32_t& Key);
    void cxButton1Click(rtl::TObject* Sender);
    void b_confirmarClick(rtl::TObject* Sender);

private:
    // Fetches and parses one answer for the number in the state.
    TXMLCadastro ConsultaCadastro(const std::string& CNPJ, const std::string& UF);
    void Progresso(const std::string& Texto);
};

extern TF_SEFAZ* F_SEFAZ;
