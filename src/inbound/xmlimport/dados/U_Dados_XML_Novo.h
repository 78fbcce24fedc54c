#pragma once
// "Dados XML": takes one received document and hands it to the mapping
// screen of its layout version. An NF-e comes from the document-manager
// server's XML store by its access key (or, in developer mode, from a local
// file); a CT-e from one file or from a folder searched by its key, moved to
// a backup folder once the older screen has posted it. The inbound workspace
// owns the one instance.
#include <memory>
#include <string>

#include "foundation/C_Form5.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "rtl/StringList.h"
#include "rtl/Variant.h"

namespace db {
class TQuery;
}
namespace net {
class TIdHTTP;
}
namespace xmldom {
class TXMLDocumentComponent;
}
namespace vcl {
class TBrowseForFolderDialog;
class TEdit;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TRadioGroup;
class TToolButton;
}  // namespace vcl
namespace procCTe_v200 {
class IXMLCteProc;
}
class IMapeamentoXML;

class TF_Dados_XML_Novo : public TF_Single_Form5 {
    VCL_CLASS(TF_Dados_XML_Novo, TF_Single_Form5)
public:
    explicit TF_Dados_XML_Novo(rtl::TComponent* AOwner);
    ~TF_Dados_XML_Novo() override;

    vcl::TToolButton* ToolButton1 = nullptr;  // separator
    vcl::TSpeedButton* B_Importa = nullptr;
    vcl::TMenuItem* Importar1 = nullptr;
    vcl::TRadioGroup* RGPTIPO = nullptr;
    vcl::TRadioGroup* RGTipoImportacao = nullptr;
    vcl::TLabel* lblComando = nullptr;
    vcl::TEdit* edt_ChaveAcesso = nullptr;
    vcl::TSpeedButton* b_arquivo = nullptr;
    vcl::TSpeedButton* btnImportacaoPasta = nullptr;
    vcl::TLabel* lblChaveAcesso = nullptr;
    vcl::TEdit* edtChaveAcesso = nullptr;
    vcl::TLabel* lblCaminhoBackup = nullptr;
    vcl::TEdit* edtCaminhoBackup = nullptr;
    vcl::TSpeedButton* btnCaminhoBackup = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;
    vcl::TBrowseForFolderDialog* SelecionaPasta = nullptr;
    xmldom::TXMLDocumentComponent* XMLDocument1 = nullptr;
    net::TIdHTTP* IdHTTP1 = nullptr;
    db::TQuery* Q_ParametrosEDoc = nullptr;
    db::TQuery* Q_ConsultaNota = nullptr;
    db::TQuery* Q_CNPJDestinatario = nullptr;

    rtl::Variant codEmpresa;
    std::string ServerURL;
    std::string delimitador;
    bool vAtivaModoDesenvolvedor = false;
    bool FNotaEntradaNovo = false;
    std::string CaminhoChaveAcesso, CaminhoChaveAcessoBackup;
    // The file the folder scan imported, and its text as read.
    std::string ArquivoImportadoPasta, TextoImportadoPasta;
    std::shared_ptr<procCTe_v200::IXMLCteProc> DocXMLCTe;
    std::string Erro, MsgErro, CNPJDestinatario;
    // "1": production; only there the recipient must be the company.
    std::string IdentificacaoAmbiente;

    void ImportaXML(rtl::TObject* Sender, const rtl::Variant& CodigoEmpresa);
    std::string retornaVersao(const rtl::TStringList& sfile, const std::string& retorno);
    // False, the refusal shown and no screen made, for a CT-e the company
    // does not take.
    bool inicializaDePara(const rtl::TStringList& sXML, const std::string& sEspecie);
    // The selected company's tax number as its row holds it.
    std::string CnpjEmpresa();
    void moverXML();
    void salvarRegistro(const std::string& valor, const std::string& campo);
    std::string carregarRegistro(const std::string& campo);
    static std::string retiraCaracteres(const std::string& retorno);
    void trataRetornoErro(const std::string& retorno);

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void rdgTipoDocumentoClick(rtl::TObject* Sender);
    void RGTipoImportacaoClick(rtl::TObject* Sender);
    void b_arquivoClick(rtl::TObject* Sender);
    void btnImportacaoPastaClick(rtl::TObject* Sender);
    void btnCaminhoBackupClick(rtl::TObject* Sender);
    void edt_ChaveAcessoExit(rtl::TObject* Sender);
    void edtCaminhoBackupExit(rtl::TObject* Sender);
    void CamposKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_ImportaClick(rtl::TObject* Sender);

    // The mapping screen the last load created (nullptr once released).
    vcl::TForm* TelaCriada() const;

private:
    class Origem;
    std::unique_ptr<Origem> origem_;
    // One of the two kinds of screen the load created.
    TF_Nota_Entrada_DE_PARA_Produtos* antiga_ = nullptr;
    IMapeamentoXML* nova_ = nullptr;

    bool EhCTe() const;
    bool EmPasta() const;
    void MostraCamposPasta(bool Pasta);
    std::string BuscaXMLServidor(const std::string& Chave);
    void CarregaTela(const std::string& Texto);
    void CriaAntiga(const std::string& Texto, const std::string& Chave);
    void CriaNova(bool V3, const std::string& Texto, const std::string& sEspecie);
    void LiberaTela();
    void EsqueceTela();
    void ImportaNFe();
    bool ConfereNFe();
    bool ImportaCTeArquivo();
    bool ImportaCTePasta();
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
