// The native manager's bank slips after an authorisation and from its slip
// button, through the slip form or the bank-slip service, and the expedition
// e-mails of the invoices whose customers ask for them.
#include <chrono>
#include <thread>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

void TF_eDoc_Nativo::SqlParametrosPlugBoleto() {
    // The titles of the slip query, open and of kind "CO", whose collection
    // parameters go through the service and whose invoice is authorised,
    // with the columns the service's requests read.
    db::TQuery& q = *Q_ParametrosPlugBoleto;
    q.SQL().Clear();
    q.SQL().Add("SELECT /*PRG# 6252*/ T.*, TR.ID_INTEGRACAO_PLUGBOLETO, 'Brasil' SACADOENDERECOPAIS, 'true' HIBRIDO,");
    q.SQL().Add("       NULL SACADOTELEFONE, NULL SACADOCELULAR, NULL CODIGO_PROTESTO, NULL ENDERECO_NUMERO_PLUGBOLETO,");
    q.SQL().Add("       PC.CERTIFICADO_BOLETO_VENCIMENTO, PC.CERTIFICADO_BOLETO_DIAS_AVISO,");
    q.SQL().Add("       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H");
    q.SQL().Add("         WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA");
    q.SQL().Add("           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)) CONTA_HOMOLOGADA,");
    q.SQL().Add("       TR.MULTA TITULOVALORMULTATAXA,");
    q.SQL().Add("       CASE WHEN NVL(TR.MULTA, 0) = 0 THEN 0");
    q.SQL().Add("            WHEN (SELECT MAX(C.CALCULO_MULTA) FROM KORVA.CONFIG_KORVA C) = 'METODO_A' THEN 2 ELSE 1 END TITULOCODIGOMULTA,");
    q.SQL().Add("       CASE WHEN NVL(TR.MULTA, 0) = 0 THEN NULL ELSE T.DATA_VENCIMENTO END TITULODATAMULTA,");
    q.SQL().Add("       DECODE(NVL(T.ESPECIE_BOLETO, 'DM'), 'DM', '01', '99') TITULODOCESPECIE,");
    q.SQL().Add("       TR.MORA_DIARIA TITULOVALORJUROS, DECODE(NVL(TR.MORA_DIARIA, 0), 0, 0, 1) TITULOCODIGOJUROS,");
    q.SQL().Add("       CASE WHEN NVL(TR.MORA_DIARIA, 0) = 0 THEN NULL ELSE T.DATA_VENCIMENTO END TITULODATAJUROS");
    q.SQL().Add("  FROM (");
    const std::string texto = U_EdocImpressaoBoleto::TextoBoletoTitulos();
    rtl::TStringList linhas;
    linhas.SetText(texto);
    for (int i = 0; i < linhas.Count(); ++i) q.SQL().Add(linhas[i]);
    q.SQL().Add("       ) T, KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.PARAMETROS_COBRANCA PC");
    q.SQL().Add(" WHERE TR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");
    q.SQL().Add("   AND PC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA");
    q.SQL().Add("   AND PC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, T.SEQ_CONTA_CORRENTE_DEFAULT)");
    q.SQL().Add("   AND PC.TIPO_COBRANCA_CONTA = 'P'");
    q.SQL().Add("   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF");
    q.SQL().Add("                WHERE NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA");
    q.SQL().Add("                  AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A')");
}

// ---- after an authorisation ------------------------------------------------------------------

void TF_eDoc_Nativo::processarBoletosAutorizados(db::TQuery& query) { processarBoletosAposEnvio(query); }

void TF_eDoc_Nativo::btnGerarBoletoClick(rtl::TObject*) {
    if (!TabSheetRomaneio->TabVisible() && !TabSheetNFe->TabVisible()) return;
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    bool algumPendente = false;
    std::vector<double> pendentes;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName("QUANTIDADE_BOLETOS_PENDENTES").AsInteger() > 0)
            pendentes.push_back(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
    for (double id : pendentes) {
        algumPendente = true;
        exibirLog("", kCorPasso);
        try {
            // The slips of the invoice alone: the selection narrowed to it.
            U_KORVA::LimpaClausulaIn(1);
            U_KORVA::InsereClausulaIn(1, id);
            processarBoletosAutorizados(*Q_NFeSelecionada);
        } catch (const std::exception& e) {
            exibirLog(std::string("Erro Geração de Boleto: ") + e.what(), kCorFalha);
        }
    }
    if (!algumPendente) {
        vcl::MessageDlg("Operação permitida somente para notas que possuem Boletos Pendentes!", vcl::mtWarning,
                        {vcl::mbOK});
        throw rtl::EAbort();
    }
    remarcarSelecao(*selecionarNFe());
}

// ---- the bank-slip service ---------------------------------------------------------------------

void TF_eDoc_Nativo::IncluirBoletosPlugBoleto() {
    IncluiTitulosPlugBoleto([this](db::TQuery& p) {
        if (!p.IsEmpty()) {
            exibirLog("Integração PlugBoleto. Incluindo boletos, Aguarde...", kCorPasso);
            vcl::Screen->SetCursor(vcl::crHourGlass);
            struct Cursor {
                ~Cursor() { vcl::Screen->SetCursor(vcl::crDefault); }
            } cursor;
            U_ServicosPlugBoleto::IncluirBoletoPlugBoleto(p, *Q_Obs_Bancos, RichProgresso);
            std::this_thread::sleep_for(std::chrono::milliseconds(FEsperaPlugBoleto / 20));
        }
        if (RichProgresso->Lines.Count() != 1) {
            exibirLog("Integração PlugBoleto. Processando boletos...", kCorPasso);
            vcl::Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(FEsperaPlugBoleto));
        }
        ImprimirBoletosPlugBoleto();
    });
}

void TF_eDoc_Nativo::ImprimirBoletosPlugBoleto() {
    db::TQuery* selecao = selecionarNFe();
    const double empresa = selecao->IsEmpty() ? 0 : selecao->FieldByName("CODIGO_EMPRESA").AsFloat();
    ComFormularioBoleto(empresa, 0, [&](TF_eDocImpressaoBoleto& boleto) {
        Q_SolicitaPlugBoleto->Close();
        Q_SolicitaPlugBoleto->Open();
        if (Q_SolicitaPlugBoleto->IsEmpty()) return;
        U_ServicosPlugBoleto::ImprimirBoletoPlugBoleto(*Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", "",
                                                       RichProgresso);
        rtl::TStringList arquivos;
        for (Q_SolicitaPlugBoleto->First(); !Q_SolicitaPlugBoleto->Eof(); Q_SolicitaPlugBoleto->Next()) {
            const std::string a =
                rtl::Trim(boleto.carregarBoleto(Q_SolicitaPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
            if (!a.empty()) arquivos.Add(a);
        }
        if (arquivos.Count() > 0) boleto.ImprimeBoletosGerados(arquivos);
    });
}

// ---- the expedition e-mails --------------------------------------------------------------------

void TF_eDoc_Nativo::enviarArquivoExpedicaoClientes(db::TQuery& query) {
    bool primeiro = true;
    for (query.First(); !query.Eof(); query.Next()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        auto q = NovaConsulta({"SELECT C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC,",
                               "       (SELECT DECODE(NVL(L.ATIVO, 0), 0, 'A', DECODE(NVL(L.EXPEDICAO, 0), 0, 'B'))",
                               "          FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
                               "         WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC) VERIFICACAO",
                               "  FROM KORVA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = :ID_ENTIDADE"});
        q->ParamByName("ID_ENTIDADE").SetAsFloat(query.FieldByName("ID_ENTIDADE_DEST").AsFloat());
        q->Open();
        if (q->IsEmpty()) continue;
        const std::string layout = q->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsString();
        const std::string inicio = "Arquivo Expedição não enviado porque o Layout " + layout +
                                   " parametrizado nas Preferências do Cliente " +
                                   query.FieldByName("ID_ENTIDADE_DEST").AsString();
        const std::string verificacao = q->FieldByName("VERIFICACAO").AsString();
        if (!layout.empty() && verificacao == "A") {
            exibirLog(inicio + " não está Ativo.", kCorFalha);
            continue;
        }
        if (!layout.empty() && verificacao == "B") {
            exibirLog(inicio + " não é do tipo Expedição.", kCorFalha);
            continue;
        }
        if (q->FieldByName("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsInteger() != 1) continue;
        if (primeiro) {
            exibirLog("Configurando Layout Da Expedição para envio de email...", kCorPasso);
            exibirLog("Carregando parâmetros...", kCorPasso);
            primeiro = false;
        }
        // The file in the customer's layout and its notification come with the
        // expedition files of this screen.
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog("Envio de email com o Layout da Expedição finalizado.", kCorPasso);
}

void TF_eDoc_Nativo::registrarNotificacaoExpedicao(const std::string& arquivo, const std::string& destinatario,
                                                   double codigo_empresa, const std::string&, const std::string& chave) {
    auto texto = NovaConsulta({"SELECT A.MENSAGEM, A.ASSUNTO, PN.REMETENTE_DEFAULT",
                               "  FROM KORVA_VEN.PARAMETROS V, KORVA.AUTO_TEXTO A, KORVA.PROCESSO_NOTIFICACAO PN",
                               " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                               "   AND A.ID_AUTO_TEXTO = V.ID_AUTO_TEXTO_EXPED_FAT_EMAIL",
                               "   AND A.ID_PROCESSO_NOTIFICACAO = 7",
                               "   AND PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"});
    texto->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    texto->Open();
    vExisteAutoTexto = !texto->IsEmpty();
    if (!vExisteAutoTexto) {
        exibirLog("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! "
                  "Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!",
                  kCorFalha);
        return;
    }
    const std::string pedido = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
                                   ? Q_Romaneio->FieldByName("NUMERO_PEDIDO").AsString()
                                   : std::string();
    auto troca = [&](const std::string& t) {
        return rtl::StringReplace(t, "<NUMERO_PEDIDO>", pedido, rtl::rfReplaceAll | rtl::rfIgnoreCase);
    };
    db::TDatabase* base = Q_Parametros->Database();
    const bool propria = base && !base->InTransaction();
    try {
        if (propria) base->StartTransaction();
        const double id = U_KORVA::RetornaSequencia("KORVA.SQ_NOTIFICACAO");
        auto n = NovaConsulta({"BEGIN",
                               "  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,",
                               "    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,",
                               "    CODIGO_EMPRESA)",
                               "  VALUES (:ID_NOTIFICACAO, 7, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO,",
                               "    :MENSAGEM, 0, 'KORVA_NFE.NOTA_FISCAL', :CHAVE, :CODIGO_EMPRESA);",
                               "  INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)",
                               "  VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO);",
                               "END;"});
        n->ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
        n->ParamByName("REMETENTE").SetAsString(texto->FieldByName("REMETENTE_DEFAULT").AsString());
        n->ParamByName("DESTINATARIO").SetAsString(destinatario);
        n->ParamByName("ASSUNTO").SetAsString(troca(texto->FieldByName("ASSUNTO").AsString()));
        n->ParamByName("MENSAGEM").SetAsMemo(troca(texto->FieldByName("MENSAGEM").AsString()));
        n->ParamByName("CHAVE").SetAsString(chave);
        n->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
        const std::string conteudo = rtl::ReadFileText(arquivo);
        n->ParamByName("ANEXO").SetAsBlob(rtl::Bytes(conteudo.begin(), conteudo.end()));
        n->ParamByName("NOME_ARQUIVO").SetAsString(rtl::ExtractFileName(arquivo));
        n->ExecSQL();
        if (propria) base->Commit();
    } catch (const std::exception& e) {
        exibirLog(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                              "Verifique: ") + e.what(),
                  kCorFalha);
        if (propria && base->InTransaction()) base->Rollback();
    }
}
