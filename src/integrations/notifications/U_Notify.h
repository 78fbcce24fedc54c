#pragma once
// Notifications stored for sending: one row per message with its sender,
// recipients, subject and text (tags filled in) and a row per attached file.
// Delivery happens elsewhere; the rows are written unsent. The screen
// composes them for a caller's entities; a direct caller fills the records
// itself and only calls notificar.
#include <cstdint>
#include <string>

#include "foundation/C_Form5.h"
#include "rtl/StringList.h"
#include "rtl/Variant.h"

namespace db {
class TQuery;
class TDataSource;
class TClientDataSet;
}  // namespace db

namespace vcl {
class TSpeedButton;
class TPanel;
class TLabel;
class TEdit;
class TMemo;
class TGroupBox;
class TListView;
class TOpenDialog;
class TcxLookupComboBox;
class TcxGrid;
class TcxGridLevel;
class TcxGridDBTableView;
class TcxGridDBColumn;
}  // namespace vcl

// A tag of a message template and the value that replaces it.
class TTag {
public:
    rtl::Variant variavel;
    rtl::Variant valor;
};

// The notified entity and its tags (strings: the tag texts; objects: TTag),
// in the order they were added. Owns its tags.
class TEntidade {
public:
    TEntidade() = default;
    ~TEntidade();
    TEntidade(const TEntidade&) = delete;
    TEntidade& operator=(const TEntidade&) = delete;

    rtl::Variant idEntidade;
    rtl::TStringList* ListaTags = nullptr;  // created by the first adicionarTag

    // Both return False; callers ignore the result.
    bool adicionarTag(TTag* tag);
    bool adicionarTag(const rtl::Variant& variavel, const rtl::Variant& valor);
    TTag* Tag(int i) const { return static_cast<TTag*>(ListaTags->Objects(i)); }
    int TotalTags() const { return ListaTags ? ListaTags->Count() : 0; }
};

// One attached file; idEntidade 0 (or unset) sends it to every recipient,
// another id only to that entity's notification.
class TAnexo {
public:
    rtl::Variant nomeArquivo;
    rtl::Variant caminhoArquivo;
    rtl::Variant tamanhoArquivo;
    rtl::Variant idEntidade;
};

// One notification. A record a caller builds owns its attachments (the
// objects of ListaAnexos) and its entity; the screen's own records share
// the screen's attachments and the caller's entities (Proprietario false).
class TNotificacoes {
public:
    TNotificacoes();
    ~TNotificacoes();
    TNotificacoes(const TNotificacoes&) = delete;
    TNotificacoes& operator=(const TNotificacoes&) = delete;

    rtl::Variant chave;
    rtl::Variant tabela;
    rtl::Variant remetente;
    rtl::Variant destinatario;
    rtl::Variant assunto;
    rtl::Variant mensagem;
    rtl::Variant nome;
    rtl::Variant codigoEmpresa;
    rtl::Variant idProcesso;
    rtl::TStringList ListaAnexos;  // objects: TAnexo*
    TEntidade* Entidade;
    bool Proprietario = true;

    TAnexo* Anexo(int i) const { return static_cast<TAnexo*>(ListaAnexos.Objects(i)); }
};

class TF_Notify : public TF_Single_Form5 {
    VCL_CLASS(TF_Notify, TF_Single_Form5)
public:
    explicit TF_Notify(rtl::TComponent* AOwner);
    ~TF_Notify() override;

    // ---- screen state ----
    double idProcesso = 0;
    double codigoEmpresa = 0;
    std::string vTabela;
    rtl::TStringList listaNotificacoes;       // objects: TNotificacoes*, the screen's own
    rtl::TStringList* listaAnexos = nullptr;  // objects: TAnexo*, the screen's
    rtl::TStringList* ListaEntidades = nullptr;  // the caller's (objects: TEntidade*)
    TNotificacoes* notificacoes = nullptr;

    // ---- components ----
    vcl::TSpeedButton* btnEnviar = nullptr;
    vcl::TPanel* pnlRemetente = nullptr;
    vcl::TLabel* lblRemetente = nullptr;
    vcl::TcxLookupComboBox* cmbRemetente = nullptr;
    db::TQuery* qryRemetente = nullptr;
    db::TDataSource* dsRemetente = nullptr;
    vcl::TGroupBox* grpDestinatarios = nullptr;
    vcl::TcxGrid* grdDestinatario = nullptr;
    vcl::TcxGridDBTableView* grdDestinatarioView = nullptr;
    vcl::TcxGridDBColumn* grdDestinatarioSELECIONADO = nullptr;
    vcl::TcxGridDBColumn* grdDestinatarioCODIGO_CLIENTE = nullptr;
    vcl::TcxGridDBColumn* grdDestinatarioRAZAO_SOCIAL = nullptr;
    vcl::TcxGridDBColumn* grdDestinatarioEMAIL = nullptr;
    vcl::TcxGridLevel* grdDestinatarioLevel = nullptr;
    db::TClientDataSet* qryDestinatario = nullptr;
    db::TDataSource* dsDestinatario = nullptr;
    vcl::TSpeedButton* btnEmailDestinatario = nullptr;
    vcl::TSpeedButton* btnSelecionarTodos = nullptr;
    vcl::TSpeedButton* btnDesmarcarTodos = nullptr;
    vcl::TSpeedButton* btnInverterSelecao = nullptr;
    vcl::TLabel* lblAssunto = nullptr;
    vcl::TEdit* edtAssunto = nullptr;
    vcl::TSpeedButton* btnLocalizarAssunto = nullptr;
    vcl::TLabel* lblMensagem = nullptr;
    vcl::TMemo* meMensagens = nullptr;
    vcl::TPanel* pnlAnexo = nullptr;
    vcl::TLabel* lblAnexo = nullptr;
    vcl::TSpeedButton* btnAnexarArquivo = nullptr;
    vcl::TSpeedButton* btnRemoverAnexo = nullptr;
    vcl::TListView* lvAnexos = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;

    // ---- public operations ----
    // Prepares the screen for a process, once, before showing it.
    void gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela, rtl::TStringList* ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    // A copy of anexo for that entity (0: every recipient); False, with the
    // warning, when a file of that name is already attached.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const std::string& arquivo);
    // -1 when the file is not found.
    int64_t TamanhoArquivoBytes(const std::string& arquivo);
    // The size as "#.## Gb", "Mb", "Kb" or "bytes" in the locale's separator.
    std::string getTamanhoArquivoFormatado(const std::string& Caminho);
    // Stores each notification of the list (objects: TNotificacoes*) with
    // its attachments; the outcome of the last insert attempted.
    bool notificar(const rtl::TStringList& pListaNotificacoes);
    bool validarListaDeEmail(const rtl::TStringList& pListaNotificacoes);
    void alimentarGridDestinatario(rtl::TStringList* ListaEntidade);
    void alimentarListaNotificacoes();
    std::string SubstituiVariavelMensagem(const rtl::TStringList* ListaTags, const std::string& mensagemOriginal);

    // ---- inner operations ----
    bool validarEmail(const std::string& endereco);
    void gravarEmailsDestinatarios(const rtl::TStringList& pListaNotificacoes);
    bool existeDestinatarioSelecionado();

    // ---- handlers ----
    void btnEnviarClick(rtl::TObject* Sender);
    void btnLocalizarAssuntoClick(rtl::TObject* Sender);
    void btnEmailDestinatarioClick(rtl::TObject* Sender);
    void btnSelecionarTodosClick(rtl::TObject* Sender);
    void btnDesmarcarTodosClick(rtl::TObject* Sender);
    void btnInverterSelecaoClick(rtl::TObject* Sender);
    void btnAnexarArquivoClick(rtl::TObject* Sender);
    void btnRemoverAnexoClick(rtl::TObject* Sender);
    void lvAnexosDblClick(rtl::TObject* Sender);
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);

private:
    // Set by notificar when any of its inserts failed: the send reports
    // success only when every notification and attachment was stored.
    bool algumaFalha_ = false;
    // The e-mail type of the current process ("FI", "CP", or "" for none).
    std::string TipoEmailProcesso() const;
    void MostraAnexo(const TAnexo& anexo);
    void DescartaNotificacoes();
    void MarcaTodos(int (*novo)(int));
};
