#pragma once
// Notifications stored for sending: one row per message with its sender,
// recipients, subject and text (placeholders filled in) and a row per
// attached file. Delivery happens elsewhere; the rows are written unsent.
#include <string>
#include <utility>
#include <vector>

#include "rtl/StringList.h"
#include "rtl/Variant.h"
#include "vcl/Forms.h"

// One attached file; an unset idEntidade attaches it for every entity.
class TAnexo {
public:
    rtl::Variant nomeArquivo;
    rtl::Variant caminhoArquivo;
    rtl::Variant tamanhoArquivo;
    rtl::Variant idEntidade;
};

// The notified entity and its placeholders, in the order they were added.
class TEntidade {
public:
    rtl::Variant idEntidade;
    std::vector<std::pair<rtl::Variant, rtl::Variant>> Tags;
    bool adicionarTag(const rtl::Variant& variavel, const rtl::Variant& valor);
};

// One notification; owns its attachments (the objects of ListaAnexos).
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

    TAnexo* Anexo(int i) const { return static_cast<TAnexo*>(ListaAnexos.Objects(i)); }
};

class TF_Notify : public vcl::TForm {
    VCL_CLASS(TF_Notify, vcl::TForm)
public:
    explicit TF_Notify(rtl::TComponent* AOwner);

    // The file's size as "#.## Gb", "Mb", "Kb" or "bytes".
    std::string getTamanhoArquivoFormatado(const std::string& Caminho);
    // Stores each notification of the list (objects: TNotificacoes*) with
    // its attachments; False when the last insert failed (its error shown).
    bool notificar(const rtl::TStringList& pListaNotificacoes);
};
