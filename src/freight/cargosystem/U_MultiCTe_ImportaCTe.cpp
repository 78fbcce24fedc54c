// The cargo system's CT-e as inbound invoices: each authorised CT-e of the
// list is registered among the received documents, checked against the
// automatic inbound tax rules and the cargo-system parameters, and posted by
// the inbound XML import on hidden screens, without a dialog. Errors stay on
// the invoice's item row (CTE_LOG_ERROS).
#include <exception>
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "foundation/detail/Consulta.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "xmldom/XMLDoc.h"

using foundation_detail::Consulta;

namespace {

// A check that fails ends the whole import run; its text is already stored.
struct FimImportacao {};

// The text opens with a carriage return, so the hint stands apart from the error it is appended
// to. Aba goes in as given and must bring its own arrow: an empty Aba with "Categoria CTe" ends in
// -> "Categoria CTe".
std::string Verifique(const char* Aba, const char* Campo) {
    return std::string("\r") + "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> " + Aba + "\"" +
           Campo + "\".";
}

}  // namespace

// Keyed by the invoice's integration protocol, so the text lands on that invoice whichever row the
// list stands on.
void TF_MultiCTe::GravaLogErroMultiCTE(int FProtocoloIntegracao, const std::string& FMessage) {
    Aberturas::GravaLogErroMultiCTe(false, FProtocoloIntegracao, FMessage);
}

// The application's handler is not told which invoice failed. It relies on FProtocoloImportacao,
// which ImportaCTesCarga sets just before each ImportaXmlMultiCTE.
void TF_MultiCTe::NotificarErroMultiCTE(rtl::TObject*, const std::exception& E) {
    GravaLogErroMultiCTE(FProtocoloImportacao, E.what());
}

// An invoice leaves the loop body in one of three ways: skipped by continue, failed with its text
// stored and the loop going on, or refused by recusa, which ends the run. ImportaXmlMultiCTE reads
// the same current row of Q_NotasFiscais, so nothing in between may move it. A failure of the
// lookup query is caught by neither handler and reaches the caller.
void TF_MultiCTe::ImportaCTesCarga() {
    // The load's company selects the parameters and the destination of the import; the
    // registration below takes the invoice's own CODIGO_EMPRESA.
    const rtl::Variant empresa = Q_Romaneio->FieldByName("codigo_empresa").Value();
    try {
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            const std::string s = Q_NotasFiscais->FieldByName("SITUACAO").AsString();
            // Both situations must hold. SITUACAO "T" with CTE_SITUACAO "A" goes on, while
            // SITUACAO "A" with a CT-e still at "T" is left for a later run. The "A" is what
            // ConverteSituacaoCTe gives for "Autorizada".
            if ((s != "A" && s != "T") || Q_NotasFiscais->FieldByName("CTE_SITUACAO").AsString() != "A") continue;
            const std::string chave = Q_NotasFiscais->FieldByName("CTE_CHAVE_ACESSO").AsString();
            const int protocolo = Inteiro(Q_NotasFiscais, "PROTOCOLO_INTEGRACAO");

            // A CT-e is imported at most once.
            Consulta registrada;
            // Counted by access key alone, so a document registered under another company or by
            // another route also counts as imported.
            registrada.Linha("SELECT count(1) n ")
                .Linha("  FROM korva_fis.mde_consultaretorno ")
                .Linha(" WHERE chave = :chave ");
            registrada.ParamByName("chave").SetAsString(chave);
            registrada.Open();
            if (registrada.FieldByName("n").AsInteger() > 0) continue;

            // Registered before the checks: a CT-e that fails is not tried again.
            try {
                Consulta r;
                r.Linha("INSERT INTO korva_fis.mde_consultaretorno")
                    .Linha("  (chave, codigo_empresa, dhemi, tipo_consulta, serie, nnf, situacao_nfe, valor_total,")
                    .Linha("   cnpj_emitente, nome_emitente, cienciaoperacao_confirmada, xml_download, xml_exportado,")
                    .Linha("   arquivo_xml_invalido, chave_importadamanual, webservice_retorno, data_hora_criacao)")
                    .Linha("VALUES (:chave, :codigo_empresa, :dhemi, 'CTE', :serie, :nnf, :situacao_nfe, :valor_total,")
                    .Linha("   :cnpj_emitente, :nome_emitente, 'S', 'S', 'S', 'N', 'N', 'Inserção Multi Cte', SYSDATE)");
                r.ParamByName("chave").SetAsString(chave);
                r.ParamByName("codigo_empresa").SetValue(Q_NotasFiscais->FieldByName("CODIGO_EMPRESA").Value());
                r.ParamByName("dhemi").SetValue(Q_NotasFiscais->FieldByName("CTE_DATA_EMISSAO").Value());
                r.ParamByName("serie").SetAsString(Q_NotasFiscais->FieldByName("CTE_SERIE").AsString());
                r.ParamByName("nnf").SetAsString(Q_NotasFiscais->FieldByName("CTE_NUMERO").AsString());
                r.ParamByName("situacao_nfe").SetAsString(Q_NotasFiscais->FieldByName("CTE_SITUACAO").AsString());
                r.ParamByName("valor_total").SetValue(Q_NotasFiscais->FieldByName("VALOR_TOTAL").Value());
                // Issuer data comes from Q_Remetente, not from the invoice list.
                r.ParamByName("cnpj_emitente").SetAsString(Q_Remetente->FieldByName("CNPJ_CPF").AsString());
                r.ParamByName("nome_emitente").SetAsString(Q_Remetente->FieldByName("RAZAO_SOCIAL").AsString());
                r.ExecSQL();
            } catch (const std::exception& e) {
                // Without a registration nothing is imported. As no row was written for the key,
                // the next run takes this CT-e up again.
                GravaLogErroMultiCTE(protocolo, e.what());
                continue;
            }

            try {
                exibirLog("Iniciando importação da Nota Fiscal de Entrada.");
                exibirLog(" ");
                // Stored empty before the checks, so that a text found afterwards belongs to this
                // attempt.
                GravaLogErroMultiCTE(protocolo, "");

                // Stores the text first, because FimImportacao carries none. The invoices after
                // the refused one are not reached and stay unregistered, so a later run can still
                // import them.
                auto recusa = [&](const std::string& texto) {
                    GravaLogErroMultiCTE(protocolo, texto);
                    throw FimImportacao{};
                };
                if (!Aberturas::Abre<Aberturas::ImpostoEntradaAutomaticoAtivo>())
                    recusa("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
                const rtl::Variant inicio = Aberturas::Abre<Aberturas::InicioImpostoEntradaAutomatico>();
                const double emissao = rtl::DateOf(Q_NotasFiscais->FieldByName("CTE_DATA_EMISSAO").AsDateTime());
                // Both sides are cut to the day: a CT-e issued at 09:00 on a start day whose
                // stored time is 14:00 is accepted. With no start date set, the check is passed
                // over.
                if (!inicio.IsNullOrEmpty() && emissao < double(rtl::DateOf(inicio.AsDateTime())))
                    recusa("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");
                // Reopened for the load's company and left open, since ImportaXmlMultiCTE reads
                // the account and the cost object from it.
                Q_ParametroMultiCte->Close();
                Q_ParametroMultiCte->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
                Q_ParametroMultiCte->Open();
                id_categoria_MultiCTe = Q_ParametroMultiCte->FieldByName("MULTICTE_CATEGORIA").AsInteger();
                // Zero stands for not configured, here and in the two checks below.
                if (id_categoria_MultiCTe == 0)
                    recusa("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!" +
                           Verifique("", "Categoria CTe"));
                if (Q_ParametroMultiCte->FieldByName("MULTICTE_CONTA_CONTABIL").AsFloat() == 0)
                    recusa("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!" +
                           Verifique("Distribuição Financeira -> ", "Conta Contábil"));
                // The cost object is demanded only where POSSUI_CENTRO_CUSTO is 1; otherwise zero
                // is accepted and passed on.
                if (Q_ParametroMultiCte->FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() == 1 &&
                    Q_ParametroMultiCte->FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat() == 0)
                    recusa("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!" +
                           Verifique("Distribuição Financeira -> ", "Objeto de Custo"));

                // Must precede the import: errors caught by the application's handler are stored
                // under this protocol.
                FProtocoloImportacao = protocolo;
                ImportaXmlMultiCTE(empresa, chave, Q_NotasFiscais->FieldByName("NUMERO_DOCUMENTO").AsString());
                exibirLog("Nota Fiscal de Entrada importada com sucesso.", kCorSucesso);
                exibirLog(" ");
            } catch (const FimImportacao&) {
                // A refusal goes on to the outer handler and ends the loop.
                throw;
            } catch (const std::exception& e) {
                // Any other failure concerns this invoice alone: its text is stored and the loop
                // goes on with the next one.
                GravaLogErroMultiCTE(protocolo, e.what());
                exibirLog("Houveram inconsistências na importação da Nota Fiscal de Entrada.", kCorErro);
                exibirLog(" ");
            }
        }
    } catch (const FimImportacao&) {
        // Its text is on the invoice; nothing is shown.
    }
}

// Works in two passes: PreparaImportacaoXML loads the document first, then a second mapping screen
// loads it again and posts it. The caller must have Q_NotasFiscais on the invoice and
// Q_ParametroMultiCte open.
void TF_MultiCTe::ImportaXmlMultiCTE(const rtl::Variant& CodigoEmpresa, const std::string& ChaveAcesso,
                                     const std::string&) {
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->ParamByName("codigo_empresa").SetValue(CodigoEmpresa);
    Q_ParametrosEDoc->Open();
    codEmpresa = CodigoEmpresa;
    // Nothing posted is a failed import: the caller stores the text and
    // shows the inconsistency line, not the success one.
    if (Q_NotasFiscais->FieldByName("CTE_XML").IsNull())
        throw rtl::Exception("Erro ao importar XML do CTe: Chave de Acesso: " + ChaveAcesso + " não encontrada!");
    const std::string xml = Q_NotasFiscais->FieldByName("CTE_XML").AsString();
    try {
        // Runs before the application's handler is replaced. A failure here gets the access key
        // added to its text and stops before the workspace is opened.
        PreparaImportacaoXML(xml, "CTE");
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao importar XML: ") + e.what() + " - Chave de Acesso: " + ChaveAcesso);
    }
    const std::string versao = RetornaVersaoXML(xml);

    // Errors that reach the application while the hidden screens work are
    // stored on the invoice instead of shown.
    vcl::TApplication& app = vcl::TApplication::Instance();
    // Saved so that both ways out can put it back. The replacement captures this form and would
    // otherwise outlive the import, and even the form.
    const vcl::TExceptionEvent anterior = app.OnException;
    app.OnException = [this](rtl::TObject* Sender, const rtl::Exception& E) { NotificarErroMultiCTE(Sender, E); };
    // Declared outside the try so that the handler can free it; it is still null if opening the
    // screen itself fails.
    vcl::TForm* workspace = nullptr;
    try {
        workspace = Aberturas::Abre<Aberturas::TF_Nota_Entrada_Novo>(this);
        const double empresa = CodigoEmpresa.AsFloat();
        const std::string uf = Q_ParametrosEDoc->FieldByName("UF").AsString();
        const bool v3 = versao == "3.00";
        // Lives inside the try block, so it is released before the workspace is freed, on success
        // and on failure alike.
        Aberturas::TelaAutomatica tela(v3 ? Aberturas::Abre<Aberturas::MapeamentoXMLAutomaticoV3>(this)
                               : Aberturas::Abre<Aberturas::MapeamentoXMLAutomaticoV2>(this));
        tela->DefineDestino(empresa, uf);
        tela->DefineChave(ChaveAcesso);
        tela->DefineEspecie("CTE");
        tela->DefineImportacaoAutomatica(true);
        tela->CarregaXML(xml);
        tela->ExecutaWS("CTE");
        // The two screens are filled differently: the "3.00" one by explicit calls, the other by
        // running its form-show step.
        if (v3) {
            tela->HabilitaDesabilitaImpostoEntradaAutomatico();
            tela->CarregaDadosNotaFiscal();
        } else {
            tela->ExecutaFormShow();
        }
        // Entered today by this workstation's clock, the one the posting
        // holds the entry date to.
        tela->DefineDatas(Q_NotasFiscais->FieldByName("CTE_DATA_EMISSAO").AsDateTime(), rtl::Date());
        // The category ImportaCTesCarga read and found non-zero, passed as whole-number text, such
        // as "12".
        tela->DefineCategoriaEntrada(rtl::IntToStr(int(id_categoria_MultiCTe)));
        if (v3)
            tela->DefineContabilMultiCte(Q_ParametroMultiCte->FieldByName("CONTA").AsFloat(),
                                         Q_ParametroMultiCte->FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat(),
                                         Q_ParametroMultiCte->FieldByName("DESCR_CONTA_CONTABIL_MC").AsString(),
                                         Q_ParametroMultiCte->FieldByName("DESCR_OBJETO_CUSTO_MC").AsString());
        tela->Grava();
    } catch (...) {
        // The same clean-up as on the normal path, then the error goes on to ImportaCTesCarga,
        // which stores it.
        if (workspace) workspace->Free();
        app.OnException = anterior;
        throw;
    }
    if (workspace) workspace->Free();
    app.OnException = anterior;
}

// More than a reader: it leaves the parsed document in XMLDocument1 and its binding in DocXMLCTe,
// replacing those of the previous call.
std::string TF_MultiCTe::RetornaVersaoXML(const std::string& XML) {
    auto doc = xmldom::NewXMLDocumentObject();
    doc->SetParseOptions(xmldom::poPreserveWhiteSpace);
    // Inactive while the text is exchanged; activating it afterwards loads the new content.
    doc->SetActive(false);
    doc->SetXML(XML);
    doc->SetActive(true);
    XMLDocument1 = doc;
    // The v200 binding is used whatever the document's version, since the version attribute is
    // what is wanted here.
    DocXMLCTe = procCTe_v200::GetcteProc(XMLDocument1);
    return DocXMLCTe->Get_Versao();
}

// "3.00" and "4.00" go to the V3 screen, any other version text to V2.
void TF_MultiCTe::PreparaImportacaoXML(const std::string& XML, const std::string& Especie) {
    const std::string versao = RetornaVersaoXML(XML);
    // Kept by the screen until it closes; only the load is wanted here.
    IMapeamentoXMLAutomatico* tela = versao != "4.00" && versao != "3.00"
                                         ? Aberturas::Abre<Aberturas::MapeamentoXMLAutomaticoV2>(this)
                                         : Aberturas::Abre<Aberturas::MapeamentoXMLAutomaticoV3>(this);
    tela->CarregaXML(XML);
    tela->ExecutaWS(Especie);
}
