// The NF-e's e-mail to each billing address of its recipient (XML and DANFE
// through the component's mail) and the export of the stored XML of the
// selection, or of an NFS-e fetched from the document-manager server.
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
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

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
        const std::string assunto = "NOTA FISCAL ELETRÔNICA : " + numeroDocumento;
        const std::string mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
        if (mostrarLog) {
            exibirLog("Configurando envio de email...", kCorPasso);
            exibirLog("Carregando parâmetros...", kCorPasso);
        }
        Q_email->Close();
        Q_email->ParamByName("id_entidade").SetAsFloat(idEntidade);
        Q_email->ParamByName("codigo_empresa").SetAsInteger(codigoEmpresa);
        Q_email->Open();
        if (mostrarLog && Q_email->IsEmpty())
            exibirLog("Não  existe email cadastrado para destinatário: " + nomeDestinatario + ", nota :" + numeroDocumento,
                      kCorFalha);
        for (Q_email->First(); !Q_email->Eof(); Q_email->Next()) {
            if (mostrarLog) exibirLog("Enviando email...", kCorPasso);
            spdNFe->ServidorSmtp = Q_email->FieldByName("SERVIDOR_SMTP").AsString();
            spdNFe->Porta = int(Q_email->FieldByName("PORTA_SMTP").AsInteger());
            spdNFe->EmailRemetente = Q_email->FieldByName("EMAIL_REMETENTE").AsString();
            spdNFe->Usuario = Q_email->FieldByName("USUARIO_AUT_SMTP").AsString();
            spdNFe->Senha = Q_email->FieldByName("SENHA_EMAIL").AsString();
            spdNFe->EmailDestinatario = Q_email->FieldByName("EMAIL").AsString();
            spdNFe->CC.clear();
            spdNFe->CCo.clear();
            spdNFe->Assunto = assunto;
            spdNFe->Mensagem = mensagem;
            const std::string resposta = spdNFe->EnviarNotaDestinatarioAnexos(arquivoPdf, arquivoXml);
            if (mostrarLog) exibirLog("Recuperando retorno...", kCorPasso);
            validaException(resposta);
            if (mostrarLog)
                exibirLog(rtl::StringReplace(resposta, "OK,", "", rtl::rfReplaceAll) + "! Nota: " + numeroDocumento +
                              " ! Destinatário :" + nomeDestinatario,
                          kCorSucesso);
        }
    } catch (const std::exception& e) {
        habilitaBotoes(true, false);
        if (mostrarLog) exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Nativo::configurarServidorManager() {
    abrirParametros();
    const std::string cnpj = Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("CNPJ").AsString();
    ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, *Q_Parametros, cnpj);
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
            const std::string arquivo = pasta + q->FieldByName("NUMERO_DOCUMENTO").AsString() + ".xml";
            // The server's file as it serves it, UTF-8 XML.
            rtl::WriteFileText(arquivo, IdHTTP1->Get(endereco));
            return;
        }
        db::TQuery* selecao = selecionarNFe();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const std::string xml = selecao->FieldByName("ARQUIVO_NFE").AsString();
            validaException(xml);
            rtl::WriteFileText(pasta + "/" + selecao->FieldByName("CHAVE_ACESSO").AsString() + ".xml", xml);
        }
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        habilitaBotoes(true, false);
        throw rtl::Exception(texto);
    }
}
