// Closing and reopening the note: the checks of both directions (the
// accounting API, the financial rule, the issue date, automatic notes, the
// return note, the return lots), the inventory and tax-period locks, the
// situation the database validation leaves (F, D or V), the approval lock
// of the titles on reopening, the save with its restore on failure, and the
// reclassification webhook posted inside the save.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "foundation/Aberturas.h"
#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_Geral.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/SituacaoSefaz.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/ConfirmacaoOperacao.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "xmldom/XMLDoc.h"
#include "xmldom/XPath.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// Four letters count as closed: F, C, R and O. D and V are not among them, so a closing that ends
// in divergences or warnings leaves the note editable: for "D" this is false and ativaDesativaTela
// then receives true.
bool FechNotaFechada(const std::string& s) { return s == "F" || s == "C" || s == "R" || s == "O"; }

// A refusal of the closing: its dialog, then the silent abort.
[[noreturn]] void FechRecusa(const std::string& texto, vcl::TMsgDlgType tipo) { Recusa(texto, tipo, nullptr); }

// The return lots of the note's occurrence bulletins.
std::vector<rtl::Variant> FechLotesDevolucao(const rtl::Variant& nota) {
    // The path goes from the bulletin through its order to the outgoing note, and from the
    // bulletin to its lots. A bulletin whose order has no outgoing note contributes nothing, and
    // one whose order has two of them lists its lots twice, which does not change what an IN test
    // matches.
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ L.ID_LOTE_DEVOLUCAO")
        .Linha("  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.LOTE_DEVOLUCAO L")
        .Linha(" WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA")
        .Linha("   AND S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO")
        .Linha("   AND L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV");
    q.ParamByName("SEQUENCIAL_NOTA").SetValue(nota);
    q.Open();
    std::vector<rtl::Variant> lotes;
    for (; !q.Eof(); q.Next()) lotes.push_back(q.Fields(0).Value());
    return lotes;
}

// The lots put into key list 80 and their end of process set (closing) or
// cleared (reopening).
void FechMarcaLotes(const std::vector<rtl::Variant>& lotes, bool fim) {
    // Without lots neither list 80 nor the table is touched, so a note with no return bulletin
    // passes through here at no cost.
    if (lotes.empty()) return;
    // The list has to be emptied before it is filled, because the UPDATE takes every number found
    // under key 80. Numbers left by an earlier call would have their process dates changed along
    // with this note's lots. A reopening calls this twice, first to set the end and then to clear
    // it, so the cleared state is the one that remains.
    U_KORVA::LimpaClausulaIn(80);
    for (const rtl::Variant& l : lotes) U_KORVA::InsereClausulaIn(80, l);
    Consulta b;
    b.Linha("BEGIN")
        .Linha(fim ? " UPDATE KORVA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE, USUARIO_FIM_PROCESSO = USER"
                   : " UPDATE KORVA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL")
        .Linha(" WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 80);")
        .Linha("END;");
    b.ExecSQL();
}

// The titles' observation packages run between the replication switches.
void FechObservacaoTitulos(const char* rotina, const rtl::Variant& nota) {
    // The procedure name is joined into the text because a bind can only stand for a value, not
    // for an identifier. It must therefore stay a literal of this code: the closing passes
    // CONCATENA_ITENS_OBS_TITULO and the reopening APAGAR_ITENS_OBS_TITULO. The note's key is
    // bound as usual.
    Consulta b;
    b.Linha("BEGIN")
        .Linha(" KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; ")
        .Linha(std::string(" KORVA_FIN.PKG_TITULO_PAGAR.") + rotina + "(:SEQUENCIAL_NOTA);")
        .Linha(" KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; ")
        .Linha("END;");
    b.ParamByName("SEQUENCIAL_NOTA").SetValue(nota);
    b.ExecSQL();
}

// The statement passed in must contain :SEQUENCIAL_NOTA and have its number in the first column. A
// result without rows counts as 0, so callers can compare directly with "> 0".
int64_t FechConta(const std::string& sql, const rtl::Variant& nota) {
    Consulta q;
    q.SQL().SetText(sql);
    q.ParamByName("SEQUENCIAL_NOTA").SetValue(nota);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0).AsInteger();
}

// The console's ties of a complement note to its origin's occurrences:
// made with an origin, undone without one.
void FechOcorrencias(const rtl::Variant& nota, const rtl::Variant* origem) {
    // A null pointer, not a special key value, selects the untying. The two calls use different
    // parameter names, so each branch binds right after adding its own line; a bind moved out of
    // its branch would look for a parameter the text does not have.
    Consulta b;
    b.Linha("begin");
    if (origem) {
        b.Linha("korva_mat.pkg_nota_entrada.vincular_ocorrencia(:p_sequencial_nota_complemento, "
                ":p_sequencial_nota_vinculada);");
        b.ParamByName("p_sequencial_nota_complemento").SetValue(nota);
        b.ParamByName("p_sequencial_nota_vinculada").SetValue(*origem);
    } else {
        b.Linha("korva_mat.pkg_nota_entrada.desvincular_ocorrencia(:p_sequencial_nota_entrada);");
        b.ParamByName("p_sequencial_nota_entrada").SetValue(nota);
    }
    b.Linha("end;");
    b.ExecSQL();
}

// Closing with the purchase-divergence console: no occurrence it resolved
// may be left unfinished, and a complement note is tied to the approved
// complement occurrences of the note it complements (or untied). An import's
// refused complement is marked as a divergence before the refusal leaves.
void FechConsoleDivergencia(db::TQuery& n, const rtl::Variant& chave, bool importacao,
                            const std::function<void()>& marcaDivergencia) {
    {
        // The database function answers with the word NENHUMA when nothing is pending. Any other
        // text, an empty one included, refuses the closing and is appended to the message, so the
        // comparison depends on that exact spelling.
        Consulta q;
        q.Linha(" SELECT korva_mat.pkg_nota_entrada_ocorr_item.verifica_ocorrencia_pendente(:sequencial_nota_entrada)"
                " pendencias from dual ");
        q.ParamByName("sequencial_nota_entrada").SetValue(chave);
        q.Open();
        const std::string pendencias = q.Eof() ? std::string() : rtl::Trim(q.FieldByName("pendencias").AsString());
        if (!q.Eof() && pendencias != "NENHUMA")
            FechRecusa("Operação não Permitida!\rFalta a finalização da ocorrência Resolvida pelo Console de "
                       "Divergência de Compras:\r" + pendencias,
                       vcl::mtWarning);
    }
    // Only categories flagged as complement notes go further; for the others the ties are neither
    // made nor undone. The null test comes first so that the category is not looked up with an
    // empty key.
    if (n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull() ||
        NumV(U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "NOTA_COMPLEMENTO", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                   "", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())) != 1)
        return;
    // A complement category with the origin's number or series blank refers to no note, so ties
    // made by an earlier closing are removed. This is how clearing those fields and closing again
    // takes effect on the occurrences.
    if (n.FieldByName("NOTA_COMPLEMENTO").AsString().empty() || rtl::Trim(n.FieldByName("SERIE_COMPLEMENTO").AsString()).empty()) {
        FechOcorrencias(chave, nullptr);
        return;
    }
    // The partner's codes are bound, not written into the statement.
    const std::string fornecedor = rtl::Trim(n.FieldByName("CODIGO_FORNECEDOR").AsString()),
                      cliente = rtl::Trim(n.FieldByName("CODIGO_CLIENTE").AsString());
    // The subquery counts the origin's items of type 'NF' whose occurrence has operation 'C' and
    // no approval date yet. An item without an occurrence is not counted: the outer join gives it
    // a NULL operation, and NULL fails the comparison with 'C'. One counted item is enough to
    // refuse the closing.
    Consulta o;
    o.Linha("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA,")
        .Linha("       (SELECT COUNT(*)")
        .Linha("          FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I, KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D,")
        .Linha("               KORVA_MAT.OCORRENCIAS_COMPRAS OC, KORVA_MAT.NOTA_ENTRADA_OCORRENCIA O")
        .Linha("         WHERE D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA")
        .Linha("           AND I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA")
        .Linha("           AND O.ID_NOTA_ENTRADA_OCORRENCIA(+) = I.ID_NOTA_ENTRADA_OCORRENCIA")
        .Linha("           AND OC.ID_OCORRENCIA_COMPRAS(+) = O.ID_OCORRENCIA_COMPRAS")
        .Linha("           AND I.TIPO_DIVERGENCIA = 'NF'")
        .Linha("           AND OC.TIPO_OPERACAO = 'C'")
        .Linha("           AND O.DATA_APROVACAO IS NULL) DIVERGENCIAS")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE CL")
        .Linha(" WHERE N.NOTA_ENTRADA = :NOTA_ORIGEM")
        .Linha("   AND N.SERIE = :SERIE_ORIGEM")
        .Linha("   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA")
        .Linha("   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR")
        .Linha("   AND CL.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE");
    // Each partner filter is added only when this note carries that code, and the bind further
    // down repeats the same test; the two must change together. NVL falls back to the other code,
    // so an origin registered without a supplier is compared by its customer code.
    if (!fornecedor.empty()) o.Linha("   AND NVL(F.CODIGO_FORNECEDOR, CL.CODIGO_CLIENTE) = :CODIGO_FORNECEDOR");
    if (!cliente.empty()) o.Linha("   AND NVL(CL.CODIGO_CLIENTE, F.CODIGO_FORNECEDOR) = :CODIGO_CLIENTE");
    o.ParamByName("NOTA_ORIGEM").SetValue(n.FieldByName("NOTA_COMPLEMENTO").Value());
    o.ParamByName("SERIE_ORIGEM").SetValue(n.FieldByName("SERIE_COMPLEMENTO").Value());
    o.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
    if (!fornecedor.empty()) o.ParamByName("CODIGO_FORNECEDOR").SetValue(n.FieldByName("CODIGO_FORNECEDOR").Value());
    if (!cliente.empty()) o.ParamByName("CODIGO_CLIENTE").SetValue(n.FieldByName("CODIGO_CLIENTE").Value());
    o.Open();
    // Stays unassigned when no origin is found. An origin that does not exist in the system is not
    // a reason to refuse.
    rtl::Variant origem;
    if (!o.Eof()) {
        if (o.FieldByName("DIVERGENCIAS").AsInteger() >= 1) {
            if (importacao) marcaDivergencia();
            FechRecusa("Operação não Permitida!\rEmpresas que utilizam o Console de Divergências de Compras de "
                       "Suprimentos deverão possuir uma Ocorrência \rdo Tipo \"Nota Entrada x Físico\", e Operação "
                       "igual a \"ACEITAR E SOLICITAR NF COMPLEMENTO\" Resolvida pelo Console \rde Divergência de "
                       "Compras de Suprimento e que esteja Aprovada!",
                       vcl::mtWarning);
        }
        origem = o.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    }
    // Only a positive key ties the occurrences. Without one the call receives nullptr and undoes
    // the ties, the same result as blank origin fields.
    FechOcorrencias(chave, NumV(origem) > 0 ? &origem : nullptr);
}

// The national distribution's answer on one NF-e key: the situation its
// last docZip gives, or the answer itself without one; "" when the answer
// is not XML.
std::string FechSituacaoDistribuicao(const std::string& resposta) {
    // Only a failure to parse the answer is turned into an empty situation. An error while
    // unpacking the content or reading the situation is raised outside the try and reaches the
    // caller.
    xmldom::IXMLDocumentPtr doc;
    try {
        doc = xmldom::LoadXMLData(resposta);
    } catch (const std::exception&) {
        return std::string();
    }
    // Each match overwrites the one before, so with three docZip elements the third is read. The
    // prefix bound to the NF-e namespace is needed because XPath takes an unprefixed name to mean
    // an element without a namespace, which would not match these.
    std::string docZip;
    for (const xmldom::IXMLNodePtr& z :
         xmldom::SelectNodes(doc->DocumentElement(), "//nfe:docZip", {{"nfe", "http://www.portalfiscal.inf.br/nfe"}}))
        docZip = z->Text();
    // The docZip content is compressed and has to be unpacked before it can be read as XML. The
    // answer itself is plain XML and goes to the reader as it came.
    const std::string xml = docZip.empty() ? resposta : edoc::TspdNFe::DescompactarXMLZip(docZip);
    return Aberturas::Abre<Aberturas::lerRetornoConsultaSituacao>(xml).situacao;
}

// Shared by the two refusals of verificaAprovacaoReabertura, so that both rules show the user the
// same text.
const char* const kFechTitulosAprovados =
    "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento da aprovação "
    "para depois reabrir a nota!";

}  // namespace

// Gives two queries their text; it has to run before a closing or reopening, since the later steps
// only reopen them with parameter values. The parameter names must match those passed to Reabre:
// CODIGO_EMPRESA and DATA_ENTRADA here, chave in the repository query.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraFechamento() {
    // The entry date is selected as a column of its own, so the bound value comes back as a field
    // of the row beside the company's parameters. It does not filter anything: the row is chosen
    // by company alone.
    Q_ParametrosFinanceiro->SQL().SetText(
        "SELECT /*PRG #1754*/ P.*, :DATA_ENTRADA DATA_ENTRADA FROM KORVA_FIN.PARAMETROS P"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    qryConsultaSituacaoChave->SQL().SetText(
        "select id_mdeconsultaretorno, situacao_nfe from korva_fis.mde_consultaretorno where chave = :chave");
    // The pop-up item is the tool button's: where the note's situation turns
    // the button off, the item does nothing either.
    FecharNota1->OnClick = [this](rtl::TObject*) { b_conferir_nota->Click(); };
}

// ---- closing and reopening ----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::FechaNotaImportada(db::TQuery* MTable) {
    // Only the pointer is kept, so the caller's query has to stay alive for as long as this screen
    // works on it. It is set first because the lines below already depend on which note is
    // current.
    MainTable = MTable;
    // The button's caption picks the direction: it is set for this invoice,
    // not left from the one the screen showed last.
    ativaDesativaTela(!FechNotaFechada(Situacao()));
    // The handler is called directly and not through Click, so the enabled state of the button
    // does not decide whether an imported note is closed. The pop-up item takes the other way and
    // does respect it.
    b_conferir_notaClick(b_conferir_nota);
}

// One handler serves both directions. The checks come first, then the note's values are copied,
// the direction's own changes are made, the note is saved and the screen is refreshed. A refusal
// or an abort leaves by exception, so nothing after it runs; a new check that only reads therefore
// belongs before the lots are marked.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    const bool importacao = U_Nota_Entrada_Flags::vNotaGeradaImportacao;
    // The exact caption means closing and any other text means reopening, so changing the button's
    // label, even just its accelerator, changes what the click does. The value is read once,
    // before the saves and screen updates below can alter the caption.
    const bool fechando = b_conferir_nota->Caption() == "&Fechar Nota";
    // 1
    Tipo_Operacao = "N";
    EnviaWebHooks = "N";
    const rtl::Variant chave = ChaveEmCurso();
    // 2.1: the document's situation at the tax service
    if (fechando) situacaoSefazFechamento(importacao);
    // 2.2: the purchase-divergence console
    if (fechando && UtilizaConsole() == 1)
        FechConsoleDivergencia(n, chave, importacao, [this] { marcaDivergencia(); });
    // 3: the weight loss of a return bulletin
    if (fechando && GroupBox6->Visible()) {
        Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
        // A bulletin without a reason, or with the flags unset, is read as 0 through NVL and the
        // outer join. A missing QUEBRA_PESO thus skips the check, while a missing
        // GERA_RECEPCAO_FISICA counts as no physical reception and lets the check go on.
        Consulta b;
        b.Linha("SELECT /*PRG #1754*/ NVL(B.GERA_RECEPCAO_FISICA, 0) GERA_RECEPCAO_FISICA, NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO")
            .Linha("  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M")
            .Linha(" WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA")
            .Linha("   AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA(+) = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA");
        b.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
        b.Open();
        // Every condition must hold: no physical reception, a reason that allows weight loss, a
        // company limit above zero, and at least one row with a difference of 1 or more. A
        // difference of 0.8 passes and 1 does not. Tem guards the read of the limit, and the count
        // comes last so it runs only when the rest already applies.
        if (!b.Eof() && b.FieldByName("GERA_RECEPCAO_FISICA").AsInteger() == 0 &&
            b.FieldByName("QUEBRA_PESO").AsInteger() == 1 && Tem(Q_Parametros) &&
            Num(*Q_Parametros, "LIMITE_QUEBRA_PESO") > 0 &&
            FechConta("SELECT /*PRG #1754*/ COUNT(*) FROM TABLE(KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA("
                  ":SEQUENCIAL_NOTA)) PPL WHERE PPL.DIFERENCA_AJUSTE_MANUAL >= 1",
                  chave) > 0) {
            // An import is only marked as divergent here and the closing goes on, whereas on the
            // screen the same finding stops it.
            if (importacao)
                marcaDivergencia();
            else
                FechRecusa("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
                       "(Diferença)!",
                       vcl::mtError);
        }
    }
    // 4.1
    if (!n.FieldByName("IMPORTACAO_QUIVELOR_API").IsNull())
        FechRecusa("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
               "cadastro de Manutenção Nota Entrada! ",
               vcl::mtError);
    // 4.2
    verificaRegraFinanceira();
    // 4.3
    if (n.FieldByName("DATA_EMISSAO").IsNull() && !importacao)
        FechRecusa("Data de Emissão deve ser preenchida! ", vcl::mtError);
    // 4.4
    if (NotaEditando()) {
        // Pending edits are stored before the queries below read the note by its key. The save may
        // take the dataset out of edit state, and later steps assign fields, so edit state is
        // restored whenever it was lost; the same pair of lines returns after the other saves for
        // this reason.
        Grava();
        if (!NotaEditando()) n.Edit();
    }
    // 4.5
    // The button's work itself: a closed note's lock leaves the button off.
    if (Num(n, "IMPORTADA") == 1) b_gera_tributacaoClick(b_gera_tributacao);
    // 4.6
    if (n.FieldByName("ORIGEM").AsString() == "A")
        FechRecusa("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor "
               "Verifique.",
               vcl::mtWarning);
    // 4.7
    {
        // Finds the fiscal situation of the outgoing document behind the linked return note, and
        // looks at the first row only. Without a link nothing happens. A return that is not
        // cancelled blocks the click only when the note is at F, so a note left at D or V can
        // still be closed.
        Consulta d;
        d.Linha("SELECT /*PRG #1754*/ NF.SITUACAO SITUACAO_DEVOLUCAO")
            .Linha("  FROM KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E, KORVA_MAT.NOTA_DEVOLUCAO D, KORVA_MAT.NOTA_SAIDA S,")
            .Linha("       KORVA_NFE.NOTA_FISCAL NF")
            .Linha(" WHERE E.SEQUENCIAL_NOTA_ENTRADA = :SEQ_NOTA_ENTRADA")
            .Linha("   AND D.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO")
            .Linha("   AND S.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA")
            .Linha("   AND NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL");
        d.ParamByName("SEQ_NOTA_ENTRADA").SetValue(chave);
        d.Open();
        if (!d.Eof()) {
            const std::string situacao = d.FieldByName("SITUACAO_DEVOLUCAO").AsString();
            if (situacao != "C" && Situacao() == "F")
                FechRecusa("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. "
                       "\r\nPor favor, verifique!",
                       vcl::mtError);
            if (situacao == "C") {
                // A cancelled return takes the imported mark off the note. Step 4.5 has already
                // used the old value; from here on Verifica_Divergencia sees 0 and skips the
                // average-cost update.
                if (!NotaEditando()) n.Edit();
                n.FieldByName("IMPORTADA").SetValue(rtl::Variant(0));
            }
        }
    }
    // The refusals of steps 5, 6.1 and 6.5 only read: they run before the
    // lots are marked, so that a refused close or reopen leaves the lots, the
    // reception and the titles' observations as they were (the approval
    // refusal used to come after the reopen had cleared them).
    if (fechando) {
        // The check has already shown its own dialog, so the click ends with a silent abort and
        // not with a second message.
        if (verificaInventarioFinalizado("Fechar")) rtl::Abort();
    } else {
        if (verificaInventarioFinalizado("Reabrir")) rtl::Abort();
        if (verificaApuracaoFechada(Num(n, "SEQUENCIAL_NOTA_ENTRADA"))) rtl::Abort();
        // Must be open before the next call, which takes the company's approval settings from this
        // query and treats them as 0 when it has no row.
        Reabre(Q_ParametrosFinanceiro, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()},
                                        {"DATA_ENTRADA", n.FieldByName("DATA_ENTRADA").Value()}});
        verificaAprovacaoReabertura();
    }
    // 4.8
    FechMarcaLotes(FechLotesDevolucao(chave), true);
    // 4.9
    const rtl::Variant snapSituacao = n.FieldByName("SITUACAO").Value(),
                       snapDescricao = n.FieldByName("DESCRICAO_SITUACAO").Value(),
                       snapUsuario = n.FieldByName("USUARIO_BAIXA_DIVERGENCIA").Value(),
                       snapData = n.FieldByName("DATA_BAIXA_DIVERGENCIA").Value(),
                       snapJustificativa = n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").Value(),
                       // the reopening zeroes it too: a failed save must not lose it
                       snapRessarcimento = n.FieldByName("VALOR_RESSARCIMENTO").Value();
    // From here on the note itself changes. The copies above are taken before either branch
    // writes, because both overwrite the situation and its description; read any later, they would
    // hold the new state and the failure path would have nothing to go back to.
    if (fechando) {
        // 5 (its inventory check ran above)
        Verifica_Divergencia();
        Tipo_Operacao = "I";
    } else {
        // 6.1 and 6.5 ran above; 6.2
        FechObservacaoTitulos("APAGAR_ITENS_OBS_TITULO", chave);
        // 6.3
        FechMarcaLotes(FechLotesDevolucao(chave), false);
        // 6.4: the number and series alone also match other partners' and
        // companies' notes; a reception without company or entity still
        // matches by them
        {
            Consulta r;
            r.Linha("BEGIN")
                .Linha(" UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL")
                .Linha("  WHERE NUMERO_NOTA_ENTRADA = :NOTA_ENTRADA AND SERIE = :SERIE")
                .Linha("    AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :CODIGO_EMPRESA)")
                .Linha("    AND (ID_ENTIDADE IS NULL OR ID_ENTIDADE = :ID_ENTIDADE);")
                .Linha(" KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;")
                .Linha("END;");
            r.ParamByName("NOTA_ENTRADA").SetValue(n.FieldByName("NOTA_ENTRADA").Value());
            r.ParamByName("SERIE").SetValue(n.FieldByName("SERIE").Value());
            r.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
            // If the company or the partner entity is NULL, the equality cannot hold in SQL, and
            // only receptions that have that column empty still match. The filter becomes narrower
            // in that case, not wider.
            r.ParamByName("ID_ENTIDADE").SetValue(EntidadeParceiro());
            r.ExecSQL();
        }
        // 6.6
        if (!NotaEditando()) n.Edit();
        n.FieldByName("SITUACAO").SetAsString("A");
        n.FieldByName("DESCRICAO_SITUACAO").SetAsString("Aberta");
        // These fields record who discharged the divergences, when and why. They belong to the
        // closing being undone, and the next closing validates the note again from the start.
        Limpa(n, {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"});
        n.FieldByName("VALOR_RESSARCIMENTO").SetValue(rtl::Variant(0));
        // The operation and the flag are set after every other step of the reopening, so that the
        // save of step 7 is the one that posts the D.
        Tipo_Operacao = "D";
        EnviaWebHooks = "S";
    }
    // 7
    try {
        // The changes of both directions are stored here, and the webhook is posted inside this
        // save. A post that fails therefore arrives in the catch below like any database error.
        if (!NotaEditando()) n.Edit();
        Grava();
        if (!NotaEditando()) n.Edit();
    } catch (...) {
        // Kept so that the user gets the original error once the note has been put back. If the
        // second save fails as well, its own exception leaves from here and the first one is not
        // rethrown.
        const std::exception_ptr primeira = std::current_exception();
        if (!NotaEditando()) n.Edit();
        if (importacao) marcaDivergencia();
        // A note that had no situation before the click has no earlier state to return to, so its
        // fields are left as the attempt wrote them.
        if (!snapSituacao.IsNullOrEmpty()) {
            n.FieldByName("SITUACAO").SetValue(snapSituacao);
            n.FieldByName("DESCRICAO_SITUACAO").SetValue(snapDescricao);
            n.FieldByName("USUARIO_BAIXA_DIVERGENCIA").SetValue(snapUsuario);
            n.FieldByName("DATA_BAIXA_DIVERGENCIA").SetValue(snapData);
            n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetValue(snapJustificativa);
            n.FieldByName("VALOR_RESSARCIMENTO").SetValue(snapRessarcimento);
        }
        // Must come before the restoring save. With the flag still at S that save would post
        // again, and when the post was the cause of the failure it could fail for the same reason
        // and lose the restore.
        EnviaWebHooks = "N";
        Grava();
        if (!NotaEditando()) n.Edit();
        std::rethrow_exception(primeira);
    }
    // 8
    Reabre(Q_DivergenciaRecepcaoFisica, {{"P_SEQUENCIAL_NOTA_ENTRADA", chave}});
    Reabre(Q_DivergenciaRecepcaoFisicaDet, {{"P_SEQUENCIAL_NOTA", chave}});
    // Read again after the save, since the validation decides it and not the button. A closing
    // that ends at D, for example, keeps the screen editable, runs the rural property check and
    // enables b_baixar.
    const std::string s = Situacao();
    ativaDesativaTela(!FechNotaFechada(s));
    if (!FechNotaFechada(s)) verificaPropriedadeRural();
    // The title queries are reloaded only while the cost page is in view. The buttons are set
    // after the reload because they depend on the titles, and the page's change handler is called
    // by hand since the page itself did not change.
    if (PageControl1->ActivePage() == TabSheetCusto) {
        Reabre(Q_Titulo_Pagar, chave);
        if (tbsTituloReceber->TabVisible()) Reabre(Q_Titulo_Compensacao, chave);
        controlaBotoesTitulosPagar();
        PageControl1Change(PageControl1);
    }
    if (PageControl1->ActivePage() == TabSheetConferencia) pgcConferenciaChange(pgcConferencia);
    // This has the last word on the button: Verifica_Divergencia enables it for V alone, and at
    // the end of a click it is enabled for D too.
    b_baixar->SetEnabled(s == "D" || s == "V");
    atualizaConsultaChaveAcesso();
    controlaPainelTransporte();
}

// ---- the tax service's word on the key at closing -------------------------------------------------

std::string TF_Nota_Entrada_Detalhe_Novo::retornaCodigoOrgaoSefaz(const std::string& UF) {
    // Gives an empty string for a state that is not in the table; the caller passes the result on
    // without testing it.
    Consulta q;
    q.Linha("select codigo_orgao_sefaz from korva_mat.estado where uf = :puf");
    q.ParamByName("puf").SetAsString(UF);
    q.Open();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
}

// The inverse lookup, from the numeric code to the state. The code is bound as text, so 35 is sent
// as "35", and an unknown code gives an empty string.
std::string TF_Nota_Entrada_Detalhe_Novo::retornaUFOrgaoSefaz(int codigo) {
    Consulta q;
    q.Linha("select uf from korva_mat.estado where codigo_orgao_sefaz = :pcodigo_orgao_sefaz");
    q.ParamByName("pcodigo_orgao_sefaz").SetValue(rtl::Variant(std::to_string(codigo)));
    q.Open();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
}

// Returns nothing: either it comes back and the closing goes on, or it leaves through the refusal.
// It does nothing unless the configuration is 1, the note has an access key and its kind is NFE or
// CTE, compared after trimming and in upper case.
void TF_Nota_Entrada_Detalhe_Novo::situacaoSefazFechamento(bool importacao) {
    db::TQuery& n = Nota();
    const std::string chave = rtl::Trim(n.FieldByName("CHAVE_ACESSO_NFE").AsString());
    const std::string especie = rtl::UpperCase(rtl::Trim(n.FieldByName("ESPECIE").AsString()));
    if (NumV(U_KORVA::RetornaConfiguracao("valida_situacao_ne_fechamento")) != 1 || chave.empty() ||
        (especie != "NFE" && especie != "CTE"))
        return;
    const int empresa = int(Num(n, "CODIGO_EMPRESA"));
    // 1: during an XML import the document has no situation
    std::string documento;
    // On an import this block is skipped and the document's situation stays empty. Neither the
    // confirmation nor the cancellation step matches an empty value, so no service is asked and
    // nothing is refused.
    if (!importacao) {
        std::string situacao;
        if (especie == "NFE") {
            auto c = U_ControleTipoDocumento::criarComponenteNFe(empresa);
            situacao = FechSituacaoDistribuicao(
                c->ConsultarDistribuicaoDFeChave(retornaCodigoOrgaoSefaz(c->UF), c->CNPJ, chave));
        } else {
            auto c = U_ControleTipoDocumento::criarComponenteCTe(empresa);
            // The first two digits of an access key are the code of the issuer's state. The
            // component is pointed at that state before the query, as the CT-e may have been
            // issued in another state than the company's. The NF-e branch uses the state its
            // component was created with.
            c->UF = retornaUFOrgaoSefaz(int(NumV(rtl::Variant(chave.substr(0, 2)))));
            situacao = Aberturas::Abre<Aberturas::lerRetornoConsultaSituacao>(c->ConsultarCT(chave)).situacao;
        }
        // Only two results leave this block: what is not recognised as cancelled counts as
        // authorised.
        documento = inbound::SituacaoCancelada(situacao) ? "CANCELADA" : "AUTORIZADA";
    }
    // 2
    Reabre(qryConsultaSituacaoChave, {{"chave", rtl::Variant(chave)}});
    // Decides two things: a confirmation is sent only for a key present in the repository, and
    // only such a key has a row to mark as cancelled.
    const bool noRepositorio = Tem(qryConsultaSituacaoChave);
    const std::string nota = n.FieldByName("NOTA_ENTRADA").AsString();
    // 3: the recipient's confirmation, unless it is the key's last conclusive manifest already
    if (noRepositorio && !importacao && documento == "AUTORIZADA" && especie == "NFE")
        xmlimport_detail::ConfirmaOperacao(empresa, chave, "Confirmação Manifesto", "Nota de Entrada " + nota + ", ");
    // 4: a cancelled document is marked in the repository and not closed
    if (documento == "CANCELADA") {
        // The update has to come before the refusal, which does not return. A key that is not in
        // the repository has no row to mark, but the closing is refused all the same.
        if (noRepositorio) {
            Consulta u;
            u.Linha("update korva_fis.mde_consultaretorno set situacao_nfe = 'CANCELADA'")
                .Linha(" where id_mdeconsultaretorno = :id_mdeconsultaretorno");
            u.ParamByName("id_mdeconsultaretorno")
                .SetValue(qryConsultaSituacaoChave->FieldByName("ID_MDECONSULTARETORNO").Value());
            u.ExecSQL();
        }
        FechRecusa("Nota de Entrada " + nota + ", Chave de Acesso " + chave +
                       " não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!",
                   vcl::mtError);
    }
}

// ---- the situation the validation leaves ----------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia() {
    // Stores the note, has it validated, counts the findings recorded in NOTA_ENTRADA_DIVERGENCIA
    // and turns them into one situation. The order matters: counting before ValidaNota would judge
    // the note by the findings of an earlier run. The new situation is only assigned to the fields
    // here; the caller has to save it.
    db::TQuery& n = Nota();
    const bool importacao = U_Nota_Entrada_Flags::vNotaGeradaImportacao;
    // 1
    if (NotaEditando()) {
        Grava();
        if (!NotaEditando()) n.Edit();
    }
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 2
    ValidaNota();
    FechObservacaoTitulos("CONCATENA_ITENS_OBS_TITULO", chave);
    // 3
    const std::string conta = "SELECT /*PRG #1754*/ COUNT(*) TOTAL\n  FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n";
    // Type O rows are divergences and type A rows are warnings; those at situation R no longer
    // count. Rows with a NULL situation are left out too, because the comparison does not hold for
    // them. With two O rows, one of them at R, and three A rows, the counts are 1 and 3.
    const int64_t divergencias = FechConta(conta + "   AND TIPO = 'O' \n   AND SITUACAO <> 'R' ", chave);
    int64_t advertencias = FechConta(conta + "   AND TIPO = 'A' \n   AND SITUACAO <> 'R' ", chave);
    // 4: a failed average-cost update only warns
    if (Num(n, "IMPORTADA") == 1) {
        try {
            atualizaDadosCustoMedioUnitario();
        } catch (...) {
            marcaDivergencia();
            // Raising the count is what keeps the note from closing: with no findings at all, 0
            // and 0 would give F, and this 1 gives V. The exception itself goes no further.
            ++advertencias;
        }
    }
    // 5
    if (!NotaEditando()) n.Edit();
    const bool console = UtilizaConsole() == 1;
    // Divergences outrank warnings, so counts of 1 and 3 give D and only 0 and 0 give F. The
    // letter and its description are always written as a pair, and the rest of the screen tests
    // the letter.
    if (divergencias > 0) {
        n.FieldByName("SITUACAO").SetAsString("D");
        n.FieldByName("DESCRICAO_SITUACAO").SetAsString("DIVERGÊNCIAS");
        if (importacao) marcaDivergencia();
    } else if (advertencias > 0) {
        n.FieldByName("SITUACAO").SetAsString("V");
        n.FieldByName("DESCRICAO_SITUACAO").SetAsString("ADVERTÊNCIAS");
        if (importacao) marcaDivergencia();
    } else {
        n.FieldByName("SITUACAO").SetAsString("F");
        n.FieldByName("DESCRICAO_SITUACAO").SetAsString("FECHADA");
        Reabre(Q_Compra, chave);
        if (console) {
            Reabre(Q_DivergenciaRecepcaoFisica, {{"P_SEQUENCIAL_NOTA_ENTRADA", chave}});
            Reabre(Q_DivergenciaRecepcaoFisicaDet, {{"P_SEQUENCIAL_NOTA", chave}});
        }
        // the note closes here, also when "&Grava" evaluates it: the commit
        // posts its inclusion
        Tipo_Operacao = "I";
        EnviaWebHooks = "S";
    }
    // 6
    if (V_Ressarcimento_Automatico != "N") calculaRessarcimento();
    // 7
    if (divergencias > 0 || advertencias > 0) {
        // An import cannot stop at a dialog, so it only marks the note. On the screen the findings
        // are shown in a modal form, provided the console is not in use, the form exists and its
        // query has rows; with the console its two queries are reloaded below.
        if (importacao) {
            marcaDivergencia();
        } else if (!console && F_Consulta_Divergencia_Detalhe_Novo) {
            Reabre(F_Consulta_Divergencia_Detalhe_Novo->Q_Compra, chave);
            if (Tem(F_Consulta_Divergencia_Detalhe_Novo->Q_Compra)) F_Consulta_Divergencia_Detalhe_Novo->ShowModal();
        }
        // Runs after the modal form has closed, so the grids show the data as it stands at that
        // moment and not as it was before the dialog.
        Reabre(Q_Compra, chave);
        if (console) {
            Reabre(Q_DivergenciaRecepcaoFisica, {{"P_SEQUENCIAL_NOTA_ENTRADA", chave}});
            Reabre(Q_DivergenciaRecepcaoFisicaDet, {{"P_SEQUENCIAL_NOTA", chave}});
        }
    }
    // 8
    const std::string s = Situacao();
    // Only warnings can be discharged here, and only while b_reabrir is off. On a button click the
    // handler sets b_baixar again afterwards by its own rule.
    b_baixar->SetEnabled(s == "V" && !b_reabrir->Enabled());
    BaixarDivergncias1->SetEnabled(s == "V");
    ReabrirDivergncias1->SetEnabled(false);
}

// ---- the locks of inventories, tax periods and approved titles ------------------------------------

bool TF_Nota_Entrada_Detalhe_Novo::verificaInventarioFinalizado(const std::string& Operacao) {
    // True means blocked, and the user has then already been told, so callers only abort. The
    // operation's name selects the rule and is also printed in the message; any text other than
    // "Fechar" or "Reabrir" checks nothing and gives false.
    const char* regra = nullptr;
    // Closing is blocked only before the inventory's day, reopening on that day as well. With a
    // base date of 10 March, an entry on the 10th can be closed but not reopened. Without the base
    // date the end of the count decides: if it ended on the 10th at 15:00, a note entered and
    // created that day at 14:00 cannot be reopened, while one created at 16:00 can.
    if (Operacao == "Fechar")
        regra = "   AND ((NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA < TRUNC(I.DATA_BASE_ESTOQUE))"
                "     OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)))";
    else if (Operacao == "Reabrir")
        regra = "   AND ((NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE)"
                "     OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND (N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)"
                "         OR (N.DATA_ENTRADA = TRUNC(N.DATA_CRIACAO) AND N.DATA_CRIACAO <= I.DATA_FIM_CONTAGEM))))";
    else
        return false;
    Consulta q;
    // The joins are inner ones, so an item whose material has no product, a note without a
    // category or a company without its parameters row finds no inventory and blocks nothing. Only
    // inventories at situation 2 in warehouses of the note's own company are considered.
    q.Linha("SELECT /*PRG #1754*/ DISTINCT I.ID_INVENTARIO")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.ITEM_ENTRADA IE, KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M,")
        .Linha("       KORVA_PCP.INVENTARIO_PRODUTO IP, KORVA_PCP.INVENTARIO I, KORVA_MAT.ALMOXARIFADO A,")
        .Linha("       KORVA_PCP.PARAMETROS PP, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
        .Linha(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA")
        .Linha("   AND IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL")
        .Linha("   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
        .Linha("   AND IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO")
        .Linha("   AND I.ID_INVENTARIO = IP.ID_INVENTARIO")
        .Linha("   AND A.ID_ALMOXARIFADO = I.ID_ALMOXARIFADO")
        .Linha("   AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA")
        .Linha("   AND PP.CODIGO_EMPRESA = N.CODIGO_EMPRESA")
        .Linha("   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N'")
        .Linha("   AND I.SITUACAO = 2")
        .Linha(regra)
        .Linha(" ORDER BY I.ID_INVENTARIO");
    q.ParamByName("SEQUENCIAL_NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    // The rows are ordered by key, so when several inventories block the note the message names
    // the lowest one.
    if (q.Eof()) return false;
    vcl::MessageDlg("Atenção! Não é possível " + Operacao + " a Nota pois existe o Inventário " +
                        q.Fields(0).AsString() + " finalizado com data posterior a data de Entrada da Nota.",
                    vcl::mtError, {vcl::mbOK});
    return true;
}

bool TF_Nota_Entrada_Detalhe_Novo::verificaApuracaoFechada(double sequencial_nota) {
    // Builds the same count for either tax from its view and its period table. The text refers to
    // the alias N of the outer query and works only inside it. A period counts when it has a
    // closing date and the note's entry date lies between its first and last day, both included.
    const auto periodo = [](const char* visao, const char* apuracao) {
        return std::string("(SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA IE, ") + visao + " V, " + apuracao +
               " AP WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
               " AND V.ID_ITEM_NOTA = IE.SEQUENCIAL_ITEM_ENTRADA AND AP.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
               " AND N.DATA_ENTRADA BETWEEN AP.DATA_INICIAL AND AP.DATA_FINAL AND AP.DATA_FECHAMENTO IS NOT NULL)";
    };
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ " + periodo("KORVA_FIS.V_NOTA_ENTRADA_ICMS", "KORVA_FIS.APURACAO_ICMS") +
            " APURACAO_ICMS_IPI,")
        .Linha("       " + periodo("KORVA_FIS.V_NOTA_ENTRADA_PIS_COFINS", "KORVA_FIS.APURACAO_PIS_COFINS") +
               " APURACAO_PIS_COFINS")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N")
        .Linha(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("SEQUENCIAL_NOTA").SetValue(rtl::Variant(sequencial_nota));
    q.ParamByName("CODIGO_EMPRESA").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // The note is looked up by key and company together; without a matching row no period is held
    // against it and the reopening goes on.
    if (q.Eof()) return false;
    // Read by position, so the order of the two columns in the SELECT must be kept or the messages
    // would name the wrong tax. Counts of 3 and 0 give the ICMS/IPI message, and 0 and 0 leave the
    // text null, which means not blocked.
    const bool icms = q.Fields(0).AsInteger() > 0, pis = q.Fields(1).AsInteger() > 0;
    const char* texto = nullptr;
    if (icms && pis)
        texto = "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão "
                "fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!";
    else if (icms)
        texto = "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, "
                "reabra a apuração para prosseguir com a reabertura da Nota!";
    else if (pis)
        texto = "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, "
                "reabra a apuração para prosseguir com a reabertura da Nota!";
    if (!texto) return false;
    vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
    return true;
}

// A normal return allows the reopening; a refusal leaves by exception. The check applies only with
// payment approval configured and for notes of origin M, D or R. It expects the caller to have
// opened Q_ParametrosFinanceiro for this note's company.
void TF_Nota_Entrada_Detalhe_Novo::verificaAprovacaoReabertura() {
    db::TQuery& n = Nota();
    const std::string origem = n.FieldByName("ORIGEM").AsString();
    if (NumV(U_KORVA::RetornaConfiguracao("aprovacao_pagamento")) != 1 ||
        !(origem == "M" || origem == "D" || origem == "R"))
        return;
    // 1, 2: a title without approval state or origin never went through
    // approval and is left out (the comparisons do not hold for NULL)
    U_KORVA::LimpaClausulaIn(10);
    // Titles are reached through the note's due dates. The second half takes the titles that point
    // at the note directly, and only when the note has no due date at all, so the two ways do not
    // mix. The note's parameter occurs three times in the text under one name.
    Consulta t;
    t.Linha("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, T.SEQUENCIAL_ESPECIE_TITULO,")
        .Linha("       NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO")
        .Linha("  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.ESPECIE_TITULO E")
        .Linha(" WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA")
        .Linha("   AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR")
        .Linha("   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO")
        .Linha("   AND T.SITUACAO_APROVACAO <> 'C' AND T.ORIGEM NOT IN ('A', 'T')")
        .Linha(" UNION")
        .Linha("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.SEQUENCIAL_ESPECIE_TITULO,")
        .Linha("       NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO")
        .Linha("  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E")
        .Linha(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA")
        .Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V")
        .Linha("                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)")
        .Linha("   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO")
        .Linha("   AND T.SITUACAO_APROVACAO <> 'C' AND T.ORIGEM NOT IN ('A', 'T')");
    t.ParamByName("SEQUENCIAL_NOTA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    t.Open();
    bool algum = false, necessita = false;
    for (; !t.Eof(); t.Next()) {
        algum = true;
        // List 10 carries these titles into the two queries below. One title whose kind needs
        // approval is enough to set necessita for the whole note.
        U_KORVA::InsereClausulaIn(10, t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        if (t.FieldByName("NECESSITA_APROVACAO").AsInteger() == 1) necessita = true;
    }
    // 3
    if (!algum) return;
    // Approved means that at least one of the collected titles is at V or A; the others do not
    // have to be.
    Consulta a;
    a.Linha("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR")
        .Linha("  FROM KORVA_FIN.TITULO_PAGAR T")
        .Linha(" WHERE t.situacao_aprovacao IN ('V','A') ")
        .Linha("   AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10 AND NUMERO = T.SEQUENCIAL_TITULO_PAGAR)");
    a.Open();
    const bool aprovado = !a.Eof();
    // 4
    const int fechamento = Tem(Q_ParametrosFinanceiro) ? int(Num(*Q_ParametrosFinanceiro, "APROVA_TITULO_FECHAMENTO_NOTA")) : 0;
    // A company without a parameters row is treated as having both settings off, which leaves the
    // first of the two rules below in force.
    const int criador = Tem(Q_ParametrosFinanceiro) ? int(Num(*Q_ParametrosFinanceiro, "PERMITE_APROVACAO_CRIADOR")) : 0;
    // Both rules need an approved title and the approval at closing switched off. With the creator
    // setting at 0 and no kind needing approval, the reopening is refused outright. With the
    // setting at 1 and a kind that needs it, the user's own authority decides. Other mixes pass,
    // such as a setting of 1 with no kind needing approval.
    if (fechamento == 0 && criador == 0 && !necessita && aprovado) FechRecusa(kFechTitulosAprovados, vcl::mtError);
    if (fechamento == 0 && criador == 1 && necessita && aprovado) {
        // Looks for the connected database user in the approval hierarchy, at level V or A, for
        // the kind of at least one title in list 10. One row is enough to allow the reopening, and
        // no row refuses it.
        Consulta h;
        h.Linha(" SELECT /*DB#376*/ h.tipo")
            .Linha("   FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E, KORVA_GER.TIPO_ALCADA TA,")
            .Linha("        KORVA_GER.ALCADA A, KORVA_GER.ALCADA_HIERARQUIA H, KORVA_RH.FUNCIONARIO F")
            .Linha("  WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO")
            .Linha("    AND TA.ID_TIPO_ALCADA = E.ID_TIPO_ALCADA")
            .Linha("    AND A.ID_TIPO_ALCADA = TA.ID_TIPO_ALCADA")
            .Linha("    AND H.ID_ALCADA = A.ID_ALCADA")
            .Linha("    AND F.CODIGO_FUNCIONARIO = H.CODIGO_FUNCIONARIO")
            .Linha("    AND F.USERNAME = USER")
            .Linha("    AND H.TIPO IN ('V','A')")
            .Linha("    AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10 AND NUMERO = T.SEQUENCIAL_TITULO_PAGAR)");
        h.Open();
        if (h.Eof()) FechRecusa(kFechTitulosAprovados, vcl::mtError);
    }
}

// ---- the reclassification webhook inside the save ------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::enviaWebhookReclassificacao(bool Excluindo) {
    // 1
    if (Excluindo || !U_KORVA::IntegracaoRecursoHabilitado("QuivelorWebhooks", "Reclassificacao")) return;
    if ((Tipo_Operacao != "I" && Tipo_Operacao != "D") || EnviaWebHooks != "S" || !existemItensCompostos()) return;
    // 2 to 4: a failed post rolls the save back
    try {
        Webhooks_API_Reclassificacao::TReclassificacao webhook(nullptr);
        const std::string resultado = webhook.Post_Reclassificacao(
            rtl::VarToStr(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()), Tipo_Operacao, "NF", "N");
        // An answer other than OK is made into an exception, so a refusal by the service takes the
        // same path as a failed connection.
        if (resultado != "OK") throw rtl::Exception(resultado);
        // Cleared only after a successful post, so that a further save of the same note does not
        // send the operation twice.
        EnviaWebHooks = "N";
    } catch (const std::exception& e) {
        // Adds the context to the message and passes the error on. In a closing or reopening click
        // it reaches the catch around the save, which puts the earlier situation back and shows
        // this text as the reason.
        throw rtl::Exception("Erro ao comunicar com o WebHooks " + std::string(e.what()));
    }
}
