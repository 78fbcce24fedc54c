// E-mail of the documents and their XML export: the recipients' lines of the
// NF-e and NFS-e texts, the "Reenvia Email" button with its NF-e and CT-e
// loops (also run after an authorisation), the mail of one NF-e or CT-e to
// each billing address of its addressee (XML and PDF through the
// component's mail), and the "Exporta XML" button with its loop and file
// writers, including the NFS-e fetched from the document-manager server.
#include <memory>

#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/cxControls.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

void TF_eDoc_Nativo::CriaComponentesEmail() {
    btnReenvia->OnClick = [this](rtl::TObject*) {
        reenviarEmailFacade();
        // Whichever document the tab mailed, or none.
        AvisaCargaDoRomaneio();
    };
    btnExporta->OnClick = [this](rtl::TObject*) { exportarXmlFacade(); };
}

void TF_eDoc_Nativo::SqlEmail(db::TQuery& q) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,",
                          "       P.USUARIO_AUT_SMTP, P.SENHA_EMAIL",
                          "  FROM KORVA_VEN.ENTIDADE_EMAIL E, KORVA_NFE.PARAMETROS P",
                          " WHERE E.ID_ENTIDADE = :id_entidade",
                          "   AND E.TIPO_MAIL = 'FA'",
                          "   AND E.EMAIL IS NOT NULL",
                          "   AND P.CODIGO_EMPRESA = :codigo_empresa",
                          " ORDER BY E.EMAIL"})
        q.SQL().Add(l);
}

// ---- the recipients' lines of the document text ------------------------------------------

// ---- the resend button ---------------------------------------------------------------------

namespace {

bool Pergunta(const char* texto) {
    return vcl::MessageDlg(texto, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes;
}

}  // namespace

void TF_eDoc_Nativo::reenviarEmailFacade() {
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    auto prepara = [this] {
        RichProgresso->Lines.Clear();
        habilitaBotoes(false, false);
    };
    if (abaMDFeVisivel()) {
        db::TQuery* selecao = selecionarMDFe();
        verificaSelecaoReenviarEmailMDFe(*selecao, false);
        if (!Pergunta("Deseja reenviar o email da MDFe?")) return;
        prepara();
        gerenciaReenvioEmailsMDFe(*selecao, false);
        return;
    }
    if (abaCTeAtiva()) {
        db::TQuery* selecao = selecionarCTe();
        verificaSelecaoReenviarEmailCTe(*selecao, false);
        if (!Pergunta("Deseja reenviar o email da CTe?")) return;
        prepara();
        gerenciaReenvioEmailsCte(*selecao, false);
        return;
    }
    if (abaNFSeAtiva()) {
        gerenciaReenvioemailsNFSe(*selecionarNFSe());
        return;
    }
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoReenviarEmail(*selecao, false);
    if (Pergunta("Deseja reenviar o email da nota Fiscal eletrônica?")) {
        prepara();
        gerenciaReenvioemails(*selecao, false);
    }
    if (!Q_Parametros->Active()) abrirParametros();
    const bool boletos = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("ENVIAR_EMAIL_BOLETO").AsInteger() == 1;
    if (boletos && Pergunta("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")) {
        prepara();
        gerarBoletosNotas(*selecionarNFe(), opReenviar);
    }
}

void TF_eDoc_Nativo::gerenciaReenvioemails(db::TQuery& query, bool pEnviandoAposAutorizacao) {
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && query.FieldByName("SITUACAO").AsString() != "A") continue;
        rtl::TStringList xml;
        xml.SetText(query.FieldByName("ARQUIVO_NFE").AsString());
        const auto enviar = [&] {
            enviarEmailNFe(query.FieldByName("CHAVE_ACESSO").AsString(), !pEnviandoAposAutorizacao, xml,
                           int(query.FieldByName("CODIGO_EMPRESA").AsInteger()),
                           query.FieldByName("NOME_DEST").AsString(), query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                           query.FieldByName("ID_ENTIDADE_DEST").AsFloat());
        };
        if (!pEnviandoAposAutorizacao) {
            enviar();
            continue;
        }
        // The NF-e are authorised already: a mail that cannot be made (its
        // DANFE drawn from the stored XML) is this NF-e's red line, and the
        // other NF-e's mails, the slips, the billing and the trips that
        // follow the authorisation still go.
        try {
            enviar();
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorFalha);
        }
    }
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(db::TQuery& query, bool pEnviandoAposAutorizacao) {
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && query.FieldByName("SITUACAO").AsString() != "A") continue;
        rtl::TStringList xml;
        xml.SetText(query.FieldByName("ARQUIVO_CTE").AsString());
        // The service taker by its role; another role reaches nobody.
        enviarEmailCTe(query.FieldByName("CHAVE_ACESSO").AsString(), !pEnviandoAposAutorizacao, xml,
                       int(query.FieldByName("CODIGO_EMPRESA").AsInteger()),
                       query.FieldByName("NOME_TOMADOR").AsString(), query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                       query.FieldByName("ID_ENTIDADE_EMAIL").AsFloat());
    }
}

// ---- one document's mail ---------------------------------------------------------------------

void TF_eDoc_Nativo::EnviaPorEnderecos(edoc::TspdComponente& componente, const TEmailDocumento& email) {
    if (email.mostrarLog) {
        exibirLog("Configurando envio de email...", kCorPasso);
        exibirLog("Carregando parâmetros...", kCorPasso);
    }
    db::TQuery* Q_email = email.enderecos ? email.enderecos : this->Q_email;
    if (!email.enderecos) {
        Q_email->Close();
        Q_email->ParamByName("id_entidade").SetAsFloat(email.idEntidade);
        Q_email->ParamByName("codigo_empresa").SetAsInteger(email.codigoEmpresa);
    }
    Q_email->Open();
    if (email.mostrarLog && Q_email->IsEmpty() && !email.semEndereco.empty()) exibirLog(email.semEndereco, kCorFalha);
    for (Q_email->First(); !Q_email->Eof(); Q_email->Next()) {
        if (email.mostrarLog) exibirLog("Enviando email...", kCorPasso);
        componente.ServidorSmtp = Q_email->FieldByName("SERVIDOR_SMTP").AsString();
        componente.Porta = int(Q_email->FieldByName("PORTA_SMTP").AsInteger());
        componente.EmailRemetente = Q_email->FieldByName("EMAIL_REMETENTE").AsString();
        componente.Usuario = Q_email->FieldByName("USUARIO_AUT_SMTP").AsString();
        componente.Senha = Q_email->FieldByName("SENHA_EMAIL").AsString();
        componente.EmailDestinatario = Q_email->FieldByName("EMAIL").AsString();
        componente.CC.clear();
        componente.CCo.clear();
        componente.Assunto = email.assunto;
        componente.Mensagem = email.mensagem;
        const std::string resposta = email.enviar();
        if (email.mostrarLog || email.linhaSemLog)
            exibirLog(email.mostrarLog ? "Recuperando retorno..." : "", kCorPasso);
        email.conferir(resposta);
    }
}

void TF_eDoc_Nativo::enviarEmailNFe(const std::string& chave, bool mostrarLog, const rtl::TStringList& xml,
                                    int codigoEmpresa, const std::string& nomeDestinatario,
                                    const std::string& numeroDocumento, double idEntidade) {
    const std::string pasta = GetNomeDiretorioTemp();
    const std::string arquivoPdf = pasta + chave + ".pdf";
    const std::string arquivoXml = pasta + chave + ".xml";
    if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
    rtl::WriteFileText(arquivoXml, xml.Text());
    spdNFe->ExportarDanfe("1", xml.Text(), Caminho_RTM, 1, arquivoPdf);
    try {
        TEmailDocumento email;
        email.mostrarLog = mostrarLog;
        email.idEntidade = idEntidade;
        email.codigoEmpresa = codigoEmpresa;
        email.assunto = "NOTA FISCAL ELETRÔNICA : " + numeroDocumento;
        email.mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
        email.semEndereco =
            "Não  existe email cadastrado para destinatário: " + nomeDestinatario + ", nota :" + numeroDocumento;
        email.enviar = [&] { return spdNFe->EnviarNotaDestinatarioAnexos(arquivoPdf, arquivoXml); };
        email.conferir = [&](const std::string& resposta) {
            validaException(resposta);
            if (mostrarLog)
                exibirLog(rtl::StringReplace(resposta, "OK,", "", rtl::rfReplaceAll) + "! Nota: " + numeroDocumento +
                              " ! Destinatário :" + nomeDestinatario,
                          kCorSucesso);
        };
        EnviaPorEnderecos(*spdNFe, email);
    } catch (const std::exception& e) {
        habilitaBotoes(true, false);
        if (mostrarLog) exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::enviarEmailCTe(const std::string& chave, bool mostrarLog, const rtl::TStringList& xml,
                                    int codigoEmpresa, const std::string& nome, const std::string& numero,
                                    double idEntidade) {
    try {
        const std::string pasta = GetNomeDiretorioTemp();
        const std::string arquivoXml = pasta + chave + ".xml";
        const std::string arquivoPdf = pasta + chave + ".pdf";
        rtl::WriteFileText(arquivoXml, xml.Text());
        spdCTe->ExportarDACTEParaPDF(xml.Text(), "", arquivoPdf, 1);
        TEmailDocumento email;
        email.mostrarLog = mostrarLog;
        email.linhaSemLog = true;
        email.idEntidade = idEntidade;
        email.codigoEmpresa = codigoEmpresa;
        email.assunto = "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero;
        email.mensagem = "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico";
        email.semEndereco = "Não existe email cadastrado para destinatário: " + nome + ", cte :" + numero;
        email.enviar = [&] { return spdCTe->EnviarConhecimentoTomadorAnexos(arquivoXml, arquivoPdf, ""); };
        email.conferir = [&](const std::string&) {
            if (mostrarLog) exibirLog("! CTe: " + numero + " ! Destinatário :" + nome, kCorSucesso);
        };
        EnviaPorEnderecos(*spdCTe, email);
    } catch (const std::exception& e) {
        habilitaBotoes(true, false);
        if (mostrarLog) exibirLog(e.what(), kCorFalha);
    }
}

// ---- the export button ------------------------------------------------------------------------

void TF_eDoc_Nativo::exportarXmlFacade() {
    if (modoDFeImportado()) return acaoRecebido("Exportar", [this] { gerenciarDFeImportado(); });
    db::TQuery* selecao = nullptr;
    if (abaMDFeVisivel()) {
        selecao = selecionarMDFe();
        verificaSelecaoExportaXMLMDFe(*selecao);
    } else if (abaCTeAtiva()) {
        selecao = selecionarCTe();
        verificaSelecaoExportaXMLCTe(*selecao);
    } else {
        selecao = selecionarNFe();
        verificaSelecaoExportaXml(*selecao);
    }
    if (vcl::MessageDlg("Deseja realmente Exportar o XML?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) !=
        vcl::mrYes)
        return;
    try {
        habilitaBotoes(false, false);
        if (siSelecionaPasta->Execute()) {
            const std::string pasta = siSelecionaPasta->Directory;
            RichProgresso->Lines.Clear();
            exportacaoSemXml_.Limpa();
            gerenciaExportacao(*selecao, pasta);
            if (exportacaoSemXml_.Vazio()) {
                exibirLog("", kCorPasso);
                exibirLog("Xml gerado com Sucesso no caminho: " + pasta, kCorSucesso);
            }
        }
    } catch (const std::exception& e) {
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
    }
    habilitaBotoes(true, false);
}

void TF_eDoc_Nativo::gerenciaExportacao(db::TQuery& query, const std::string& pasta) {
    for (query.First(); !query.Eof(); query.Next()) {
        if (abaMDFeVisivel())
            exportarXmlMDFe(query.FieldByName("CHAVE_ACESSO").AsString(), pasta, query.FieldByName("ARQUIVO_MDFE").AsString(),
                            query.FieldByName("NUMERO_MDFE").AsString());
        else if (abaCTeAtiva())
            exportarXmlCTe(query.FieldByName("CHAVE_ACESSO").AsString(), pasta, query.FieldByName("ARQUIVO_CTE").AsString(),
                           query.FieldByName("NUMERO_DOCUMENTO").AsString());
        else
            exportarXML(query.FieldByName("CHAVE_ACESSO").AsString(), pasta, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
}

bool TF_eDoc_Nativo::SemXmlParaExportar(const char* tipo, const std::string& numero, const std::string& chave,
                                        const std::string& xml) {
    bool novo = false;
    if (!exportacaoSemXml_.Falta(tipo, numero, chave, xml, &novo)) return false;
    if (novo) exibirLog(exportacaoSemXml_.Linhas().back(), kCorFalha);
    return true;
}

void TF_eDoc_Nativo::GravaXml(const char* tipo, const std::string& numero, const std::string& chave,
                              const std::string& pasta, const std::string& xml) {
    try {
        exibirLog("Recuperando XML", kCorPasso);
        if (!Q_Parametros->Active()) abrirParametros();
        if (SemXmlParaExportar(tipo, numero, chave, xml)) return;
        validaExceptionDocumento(xml);
        rtl::WriteFileText(pasta + "/" + chave + ".xml", xml);
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        habilitaBotoes(true, false);
        throw rtl::Exception(texto);
    }
}

void TF_eDoc_Nativo::exportarXmlCTe(const std::string& chave, const std::string& pasta, const std::string& xml,
                                    const std::string& numero) {
    GravaXml("CTe", numero, chave, pasta, xml);
}

void TF_eDoc_Nativo::configurarServidorManager() {
    abrirParametros();
    const std::string cnpj = Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("CNPJ").AsString();
    ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, *Q_Parametros, cnpj);
    if (!Q_Parametros->IsEmpty()) delimitador = Q_Parametros->FieldByName("EDOC_DELIMITADOR").AsString();
}

void TF_eDoc_Nativo::exportarXML(const std::string&, const std::string& pasta, double id_nota_fiscal) {
    try {
        exibirLog("Recuperando XML", kCorPasso);
        if (TabSheetNFSe->TabVisible()) {
            auto q = NovaConsulta({"SELECT NUMERO_DOCUMENTO, DATA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL",
                                   " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
            q->ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
            q->Open();
            if (q->IsEmpty()) throw rtl::Exception("NFSe não encontrada");
            configurarServidorManager();
            const std::string emissao = rtl::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_EMISSAO").AsDateTime());
            rtl::TStringList campos;
            const std::pair<const char*, std::string> valores[] = {
                {"DtInicial", emissao}, {"DtFinal", emissao},   {"NInicial", "24323941"},
                {"NFinal", "24323941"}, {"Tipo", "EMISSAO"},    {"NomeCidade", "CALMARA"},
                {"URL", "1"},           {"CNPJ", Q_Parametros->IsEmpty() ? std::string()
                                                                        : Q_Parametros->FieldByName("CNPJ").AsString()}};
            for (const auto& [nome, valor] : valores) campos.Add(std::string(nome) + "=" + U_KORVA::CodificaURL(valor));
            IdHTTP1->Request.ContentType = "application/x-www-form-urlencoded";
            const std::string endereco = rtl::Trim(IdHTTP1->Post(ServerURL + "/ManagerAPIWeb/nfse/exportaxml", campos));
            validaException(endereco);
            // The server's file as it serves it, UTF-8 XML.
            U_KORVA::BaixaArquivoURL(endereco, rtl::IncludeTrailingPathDelimiter(pasta) +
                                                    q->FieldByName("NUMERO_DOCUMENTO").AsString() + ".xml");
            return;
        }
        db::TQuery* selecao = selecionarNFe();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const std::string chave = selecao->FieldByName("CHAVE_ACESSO").AsString();
            const std::string xml = selecao->FieldByName("ARQUIVO_NFE").AsString();
            const db::TField* numero = selecao->FindField("NUMERO_DOCUMENTO");
            if (SemXmlParaExportar("NFe", numero ? numero->AsString() : std::string(), chave, xml)) continue;
            validaExceptionDocumento(xml);
            rtl::WriteFileText(rtl::IncludeTrailingPathDelimiter(pasta) + selecao->FieldByName("CHAVE_ACESSO").AsString() + ".xml",
                               xml);
        }
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        habilitaBotoes(true, false);
        throw rtl::Exception(texto);
    }
}
