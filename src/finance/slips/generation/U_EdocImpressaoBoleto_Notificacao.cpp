// The slip's e-mail notification: when the title's company e-mails its
// slips, one notification to the customer's financial addresses is stored
// with the slip's PDF attached; missing addresses are reported once per form
// in the fiscal-document manager's log, and without a manager the result
// says that nothing was stored.
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Edoc.h"
#include "integrations/notifications/U_Notify.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace {

constexpr vcl::TColor kVermelho = 255;

std::string Linha65(const std::string& Linha) { return Linha + std::string(Linha.size() < 65 ? 65 - Linha.size() : 0, ' '); }

}  // namespace

bool U_EdocImpressaoBoleto::RegistraNoLog(const std::string& Texto) {
    const TGerenciadorEdoc eDoc = Aberturas::Abre<Aberturas::F_eDoc>();
    if (eDoc.Form) {
        eDoc.exibirLog(Texto, kVermelho);
        return true;
    }
    const TGerenciadorEdoc nativo = Aberturas::Abre<Aberturas::F_eDoc_Nativo>();
    if (nativo.Form) {
        nativo.exibirLog(Texto, kVermelho);
        return true;
    }
    return false;
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, "", Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho,
                                                         bool Enviar) {
    if (!Enviar) return true;

    {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT 1", "  FROM KORVA_FIN.TITULO_RECEBER TR,", "       KORVA_FIN.PARAMETROS P",
                              " WHERE TR.CODIGO_EMPRESA            = P.CODIGO_EMPRESA",
                              "   AND P.ENVIAR_EMAIL_BOLETO        = 1",
                              "   AND TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"})
            q.SQL().Add(Linha65(l));
        q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
        q.Open();
        if (q.IsEmpty()) return true;
    }

    qryDadosEmail->Close();
    qryDadosEmail->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    qryDadosEmail->Open();
    qryDadosEmail->First();
    const std::string destinatarios = EmailsEntidade(qryDadosEmail->FieldByName("ID_ENTIDADE").AsFloat());

    if (qryDadosEmail->IsEmpty()) {
        const std::string msg = "Esta empresa não está com parâmetros de Notificação configurados.";
        if (!U_EdocImpressaoBoleto::RegistraNoLog(msg)) {
            if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception("ATENÇÃO! " + msg);
            vcl::MessageDlg("ATENÇÃO! " + msg, vcl::mtWarning, {vcl::mbOK});
        }
        return true;
    }

    db::TQuery& d = *qryDadosEmail;
    std::unique_ptr<TF_Notify> notify(new TF_Notify(this));
    auto notificacao = std::make_unique<TNotificacoes>();
    rtl::TStringList lista;
    TNotificacoes& n = *notificacao;
    n.chave = d.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    n.tabela = std::string("KORVA_FIN.TITULO_RECEBER");
    n.remetente = d.FieldByName("REMETENTE_DEFAULT").AsString();
    n.destinatario = destinatarios;
    n.assunto = d.FieldByName("ASSUNTO").AsString();
    n.mensagem = d.FieldByName("MENSAGEM").AsString();
    n.nome = d.FieldByName("RAZAO_SOCIAL").AsString();
    n.codigoEmpresa = d.FieldByName("CODIGO_EMPRESA").AsVariant();
    n.idProcesso = d.FieldByName("ID_PROCESSO_NOTIFICACAO").AsVariant();
    TEntidade& e = *n.Entidade;
    e.idEntidade = d.FieldByName("ID_ENTIDADE").AsVariant();
    for (const char* campo : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                              "EMPRESA_CIDADE", "CLIENTE_CNPJ"})
        e.adicionarTag("<" + std::string(campo) + ">", d.FieldByName(campo).AsString());
    e.adicionarTag(std::string("<CLIENTE_RAZAO_SOCIAL>"), d.FieldByName("RAZAO_SOCIAL").AsString());
    for (const char* vazio : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        e.adicionarTag(std::string(vazio), std::string());
    const db::TField& vencimento = d.FieldByName("DATA_VENCIMENTO");
    e.adicionarTag(std::string("<TITULO_DATA_VENCIMENTO>"),
                   vencimento.IsNull() ? std::string() : rtl::DateToStr(vencimento.AsDateTime()));
    e.adicionarTag(std::string("<TITULO_NUMERO_NOTA>"), d.FieldByName("NOTA_SAIDA").AsString());

    const std::string anexo = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!anexo.empty()) {
        auto* a = new TAnexo;
        a->nomeArquivo = rtl::ExtractFileName(anexo);
        a->caminhoArquivo = anexo;
        a->tamanhoArquivo = notify->getTamanhoArquivoFormatado(anexo);
        n.ListaAnexos.AddObject(rtl::ExtractFileName(anexo), a);
        e.adicionarTag(std::string("<LISTA_ANEXO>"), rtl::ExtractFileName(anexo));
    }

    const std::string remetente = rtl::Trim(rtl::VarToStr(n.remetente));
    if (!rtl::Trim(destinatarios).empty() && !remetente.empty()) {
        lista.AddObject(rtl::FloatToStr(SequencialTitulo), &n);
        return notify->notificar(lista);
    }

    // Without a manager there is no log to warn in: the caller learns that
    // nothing was stored (the title slip dialog then asks for the address).
    if (!Aberturas::Abre<Aberturas::F_eDoc>().Form && !Aberturas::Abre<Aberturas::F_eDoc_Nativo>().Form) return false;
    // A manager's run warns once and goes on with its other titles.
    if (U_EdocImpressaoBoleto::AvisoNotificacao) return true;

    std::string numero, serie;
    {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        for (const char* l : {"select nf.numero_documento,", "       nf.serie",
                              "  from korva_fin.titulo_receber tr,", "       korva_fin.relacionamento_titulo_receber rt,",
                              "       korva_mat.nota_saida ns,", "       korva_nfe.nota_fiscal nf",
                              " where tr.sequencial_titulo_receber = rt.sequencial_titulo_receber",
                              "  and rt.sequencial_nota_saida = ns.sequencial_nota_saida",
                              "  and ns.id_nota_fiscal = nf.id_nota_fiscal",
                              "  and NS.situacao = 'I'", "  and nf.situacao ='A'",
                              "  and tr.sequencial_titulo_receber = :sequencial_titulo_receber"})
            q.SQL().Add(l);
        q.ParamByName("sequencial_titulo_receber").SetAsString(rtl::FloatToStr(SequencialTitulo));
        q.Open();
        if (!q.IsEmpty()) {
            numero = q.FieldByName("numero_documento").AsString();
            serie = q.FieldByName("serie").AsString();
        }
    }
    if (remetente.empty())
        U_EdocImpressaoBoleto::RegistraNoLog("É necessário informar o email do remetente(Processo Notificação 1) para a "
                                             "NFe " + numero + " série " + serie);
    if (rtl::Trim(destinatarios).empty())
        U_EdocImpressaoBoleto::RegistraNoLog("É necessário informar o email do destinatário(Grupo Financeiro dos "
                                             "emails da Entidade) para a NFe " + numero + " série " + serie);
    U_EdocImpressaoBoleto::AvisoNotificacao = true;
    return false;
}
