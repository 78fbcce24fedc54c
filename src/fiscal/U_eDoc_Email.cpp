// The manager-server screen's e-mail and XML export: the NF-e and CT-e
// mailed by the server to each billing address of the addressee, and the
// XML of NF-e, NFS-e, CT-e and MDF-e fetched from the server into a folder.
#include <functional>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

// What changes between the NF-e's and the CT-e's mail.
struct TEmailServidor {
    std::string caminho, assunto, texto, semEndereco, sucesso;
};

// The answer without the "OK," the server puts in front.
std::string SemOkServidor(const std::string& resposta) {
    return rtl::StartsText("OK,", resposta) ? resposta.substr(3) : resposta;
}

}  // namespace

void TF_eDoc::CriaComponentesEmailServidor() {
    Q_email = vcl::Make<db::TQuery>(this, "Q_email").Get();
    Q_email->SetDatabaseName("Data_Base");
    // One row per address: the same address on two of the entity's rows is
    // still one e-mail.
    for (const char* l : {"SELECT ID_ENTIDADE, EMAIL, TIPO_MAIL, MIN(ID_CLIENTE_MAIL) ID_CLIENTE_MAIL",
                          "  FROM KORVA_VEN.ENTIDADE_EMAIL",
                          " WHERE ID_ENTIDADE = :id_entidade",
                          "   AND TIPO_MAIL = 'FA'",
                          " GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL",
                          " ORDER BY EMAIL"})
        Q_email->SQL().Add(l);
    btnExporta->OnClick = rtl::Bind(this, &TF_eDoc::btnExportaClick);
    btnReenvia->OnClick = rtl::Bind(this, &TF_eDoc::btnReenviaClick);
    btnInutiliza->OnClick = rtl::Bind(this, &TF_eDoc::btnInutilizaClick);
    btnImprime->OnClick = rtl::Bind(this, &TF_eDoc::btnImprimeClick);
    btnPreview->OnClick = rtl::Bind(this, &TF_eDoc::btnPreviewClick);
}

// ---- the buttons ---------------------------------------------------------------------------------

void TF_eDoc::btnExportaClick(rtl::TObject*) { exportarXmlFacade(); }

void TF_eDoc::btnReenviaClick(rtl::TObject*) {
    reenviarEmailFacade();
    AvisaCargaDoRomaneio();
}

db::TQuery& TF_eDoc::emailsExpedicao(double id_entidade, double) {
    Q_email->Close();
    Q_email->ParamByName("id_entidade").SetAsFloat(id_entidade);
    Q_email->Open();
    return *Q_email;
}

// ---- e-mail ------------------------------------------------------------------------------------------

void TF_eDoc::gerenciaReenvioemails(db::TQuery& Notas) {
    for (Notas.First(); !Notas.Eof(); Notas.Next())
        enviarEmailNFe(Notas.FieldByName("CHAVE_ACESSO").AsString(), Notas.FieldByName("NOME_DEST").AsString(),
                       Notas.FieldByName("NUMERO_DOCUMENTO").AsString(), Notas.FieldByName("ID_ENTIDADE_DEST").AsFloat());
}

void TF_eDoc::gerenciaReenvioEmailsCte(db::TQuery& CTes) {
    static const char* const kPapeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    for (CTes.First(); !CTes.Eof(); CTes.Next()) {
        const auto papel = CTes.FieldByName("TOMADOR_PAPEL").AsInteger();
        double entidade = 0;
        std::string nome;
        if (papel >= 0 && papel <= 4) {
            const std::string parte = kPapeis[papel];
            entidade = CTes.FieldByName(parte + "_ID_ENTIDADE").AsFloat();
            nome = CTes.FieldByName(parte + "_RAZAO_SOCIAL").AsString();
        }
        enviarEmailCTe(CTes.FieldByName("CHAVE_ACESSO").AsString(), nome, CTes.FieldByName("NUMERO_DOCUMENTO").AsString(),
                       entidade);
    }
}

namespace {

// One request per billing address of the entity through `enviar`; the
// first failure ends the document's addresses, red in the log.
void EmailPorEnderecos(TF_eDoc& tela, db::TQuery& enderecos, double entidade, const std::string& chave,
                       const TEmailServidor& email, const std::function<void()>& reabilita) {
    try {
        tela.exibirLog("Configurando envio de email...", kCorPasso);
        tela.exibirLog("Carregando parâmetros...", kCorPasso);
        enderecos.Close();
        enderecos.ParamByName("id_entidade").SetAsFloat(entidade);
        enderecos.Open();
        if (enderecos.IsEmpty()) tela.exibirLog(email.semEndereco, kCorFalha);
        for (enderecos.First(); !enderecos.Eof(); enderecos.Next()) {
            rtl::TStringList campos;
            campos.SetValues("EmailDestinatario", enderecos.FieldByName("EMAIL").AsString());
            campos.SetValues("ChaveNota", chave);
            campos.SetValues("EmailCCo", "");
            campos.SetValues("EmailCC", "");
            campos.SetValues("Assunto", email.assunto);
            campos.SetValues("Texto", email.texto);
            campos.SetValues("AnexaPDF", "1");
            campos.SetText(U_KORVA::CodificaURL(campos.Text()));
            tela.exibirLog("Enviando email...", kCorPasso);
            const std::string resposta = tela.Post(email.caminho, campos);
            tela.exibirLog("Recuperando retorno...", kCorPasso);
            tela.validaException(resposta);
            tela.exibirLog(SemOkServidor(resposta) + email.sucesso, kCorSucesso);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        reabilita();
        tela.exibirLog(e.what(), kCorFalha);
    }
}

}  // namespace

namespace {

// The NF-e's or the CT-e's texts of the mail.
TEmailServidor EmailDocumento(bool cte, const std::string& numero, const std::string& nome) {
    TEmailServidor email;
    email.caminho = cte ? "/ManagerAPIWeb/cte/email" : "/ManagerAPIWeb/nfe/email";
    email.assunto = (cte ? "Envio de Conhecimento Transporte Eletrônico CT-e: " : "NOTA FISCAL ELETRÔNICA : ") + numero;
    email.texto = cte ? "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"
                      : "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
    // The NF-e's text has two blanks after "Não".
    email.semEndereco = std::string(cte ? "Não existe" : "Não  existe") + " email cadastrado para destinatário: " + nome +
                        (cte ? ", cte :" : ", nota :") + numero;
    email.sucesso = (cte ? "! CTe: " : "! Nota: ") + numero + " ! Destinatário :" + nome;
    return email;
}

}  // namespace

void TF_eDoc::enviarEmailNFe(const std::string& chave, const std::string& nome_destinatario,
                             const std::string& numero_documento, double id_entidade_dest) {
    EmailPorEnderecos(*this, *Q_email, id_entidade_dest, chave, EmailDocumento(false, numero_documento, nome_destinatario),
                      [this] { habilitaBotoes(true, true); });
}

void TF_eDoc::enviarEmailCTe(const std::string& chave, const std::string& nome_destinatario,
                             const std::string& numero_documento, double id_entidade) {
    EmailPorEnderecos(*this, *Q_email, id_entidade, chave, EmailDocumento(true, numero_documento, nome_destinatario),
                      [this] { habilitaBotoes(true, false); });
}

// ---- XML export --------------------------------------------------------------------------------------

void TF_eDoc::gerenciaExportacao(db::TQuery& Notas, const std::string& caminho) {
    for (Notas.First(); !Notas.Eof(); Notas.Next()) {
        const std::string chave = Notas.FieldByName("CHAVE_ACESSO").AsString();
        if (abaMDFeVisivel()) exportarXmlMDFe(chave, caminho);
        else if (abaCTeVisivel()) exportarXmlCTe(chave, caminho);
        else exportarXmlNFe(chave, caminho, Notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
}

namespace {

// The export of one document: a failure shown, the buttons back and raised
// with the same text, which ends the export.
void ExportaXmlServidor(TF_eDoc& tela, const std::function<void()>& exportar) {
    try {
        tela.exibirLog("Recuperando XML", kCorPasso);
        exportar();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        tela.habilitaBotoes(true, true);
        throw rtl::Exception(texto);
    }
}

// The folder and the file name joined by one separator.
std::string NaPastaServidor(const std::string& pasta, const std::string& arquivo) {
    return rtl::EndsText("/", pasta) ? pasta + arquivo : pasta + "/" + arquivo;
}

}  // namespace

void TF_eDoc::exportarXmlNFe(const std::string& chave, const std::string& pasta, double id_nota_fiscal) {
    ExportaXmlServidor(*this, [&] {
        if (!abaNFSeAtiva()) {
            const std::string xml = Get("/ManagerAPIWeb/nfe/xml?ChaveNota=" + chave);
            validaExceptionDocumento(xml);
            rtl::WriteFileText(NaPastaServidor(pasta, chave + ".xml"), xml);
            return;
        }
        Q_cancelamento->Close();
        Q_cancelamento->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
        Q_cancelamento->Open();
        const std::string emissao =
            rtl::FormatDateTime("dd/mm/yyyy", Q_cancelamento->FieldByName("DATA_EMISSAO").AsDateTime());
        rtl::TStringList campos;
        campos.SetValues("DtInicial", emissao);
        campos.SetValues("DtFinal", emissao);
        campos.SetValues("NInicial", "24323941");
        campos.SetValues("NFinal", "24323941");
        campos.SetValues("Tipo", "EMISSAO");
        campos.SetValues("NomeCidade", "CALMARA");
        campos.SetValues("URL", "1");
        campos.SetValues("CNPJ", Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("CNPJ").AsString());
        campos.SetText(U_KORVA::CodificaURL(campos.Text()));
        const std::string endereco = rtl::Trim(Post("/ManagerAPIWeb/nfse/exportaxml", campos));
        validaException(endereco);
        // The server's file is UTF-8 XML, this system's own encoding: kept as it comes.
        U_KORVA::BaixaArquivoURL(
            endereco, NaPastaServidor(pasta, Q_cancelamento->FieldByName("NUMERO_DOCUMENTO").AsString() + ".xml"));
    });
}

void TF_eDoc::exportarXmlCTe(const std::string& chave, const std::string& pasta) {
    ExportaXmlServidor(*this, [&] {
        if (!Q_Parametros->Active()) LeParametrosEmpresa();
        const auto parametro = [this](const char* nome) {
            return Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName(nome).AsString();
        };
        const std::string xml = Get("/ManagerAPIWeb/cte/xml?Grupo=" + parametro("EDOC_GRUPO") +
                                    "&CNPJ=" + parametro("CNPJ") + "&chavenota=" + chave);
        validaExceptionDocumento(xml);
        rtl::WriteFileText(NaPastaServidor(pasta, chave + ".xml"), xml);
    });
}

void TF_eDoc::exportarXmlMDFe(const std::string& chave, const std::string& pasta) {
    ExportaXmlServidor(*this, [&] {
        const std::string xml = Get("/ManagerAPIWeb/mdfe/xml?ChaveNota=" + chave);
        validaExceptionDocumento(xml);
        rtl::WriteFileText(NaPastaServidor(pasta, chave + ".xml"), xml);
    });
}
