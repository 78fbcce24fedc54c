// The new freight bill's defaults and the checks its save makes, on the
// browse's query; the edit screen shows which field a check stopped on.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/detail/Consultas.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

using freight_detail::Numero;
using freight_detail::Texto;
using freight_detail::Vazio;

namespace {

// Zero counts as missing as well as blank, because a key column can hold 0 without pointing at a
// row: an ID_CIDADE_COLETA of 0 fails here although Vazio alone may accept it.
bool VazioOuZero(db::TDataSet& ds, const char* campo) { return Vazio(ds, campo) || Numero(ds, campo) == 0; }

// A check that failed: its message, the field shown on its page, no save.
[[noreturn]] void Recusa(const std::string& mensagem, const char* campo, vcl::TMsgDlgType tipo = vcl::mtInformation) {
    // The message comes before the focus change, so the clerk reads the reason first and lands on
    // the field after closing the dialog. Abort then raises the silent exception that stops the
    // post, which is why the checks below need neither a return nor an else after a refusal.
    vcl::MessageDlg(mensagem, tipo, {vcl::mbOK});
    // A save can run with no edit screen open; the message then stands alone.
    if (F_Fretes_CTRC_Detalhe) F_Fretes_CTRC_Detalhe->Foca(campo);
    rtl::Abort();
}

// Runs a query that takes exactly one parameter and tells whether it gave at least one row. The
// SQL is passed in pieces, so a piece that continues a statement must begin with its own space or
// follow one. The query lives only for this call.
bool TemLinha(std::initializer_list<const char*> sql, const char* parametro, const rtl::Variant& valor) {
    auto q = freight_detail::Nova(sql);
    q->ParamByName(parametro).SetValue(valor);
    q->Open();
    return !q->IsEmpty();
}

}  // namespace

void TF_Fretes_CTRC::Q_FretesAfterInsert(db::TDataSet& DataSet) {
    // Values go straight into the new record's fields, so the clerk sees them at once and can
    // change them before saving.
    auto set = [&](const char* c, const rtl::Variant& v) { DataSet.FieldByName(c).SetValue(v); };
    set("NOTA_PROPRIA", 1.0);
    set("PROPRIEDADE_RURAL_REMETENTE", 0.0);
    set("PROPRIEDADE_RURAL_DESTINATARIO", 0.0);
    set("TIPO_VIAGEM", std::string("I"));
    set("TIPO_CONHECIMENTO", std::string("N"));
    set("SITUACAO_CTE", std::string("D"));
    set("TIPO_SERVICO", 0.0);
    set("TIPO_FRETE", std::string("P"));
    // Amounts, rates, the freight code and the release flag start at 0, not null. The checks at
    // save time therefore can't rely on a blank test for these columns; a test for zero is needed.
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                          "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
        set(c, 0.0);
}

// Runs before the record is written, and an Abort anywhere leaves it unsaved and still in edit.
// The order is deliberate: the electronic bill's own checks, the stamps, the checks for any bill,
// the questions the clerk may answer with Yes, and finally the number. Values set along the way
// stay in the record after a refusal, so each assignment must bear being repeated at the next try.
void TF_Fretes_CTRC::Q_FretesBeforePost(db::TDataSet& DataSet) {
    db::TDataSet& q = DataSet;
    // A blank return date takes the issue date. If that is blank too, nothing useful is copied,
    // but the issue date check below stops the save and the next try fills it.
    if (Vazio(q, "DATA_RETORNO")) q.FieldByName("DATA_RETORNO").SetValue(q.FieldByName("DATA_EMISSAO").Value());
    if (Vazio(q, "NUMERO_CTRC")) Recusa("É necessário Informar o número CTRC!", "NUMERO_CTRC");
    if (Vazio(q, "DATA_EMISSAO")) Recusa("É necessário Informar a data de Emissão!", "DATA_EMISSAO");
    // A parameters query that is closed counts as not using the electronic bill, so the stricter
    // block is skipped and cte stays false for the RNTRC check further down.
    const bool cte = Q_Parametros->Active() && Numero(*Q_Parametros, "UTILIZA_CTE") == 1;
    if (cte) {
        // These tests look for blanks only. A zero in the cities, the sender or the recipient
        // passes here and is caught by the VazioOuZero checks that follow this block.
        if (Vazio(q, "ID_CIDADE_COLETA")) Recusa("É necessário Informar o Local de Coleta!", "ID_CIDADE_COLETA");
        if (Vazio(q, "TOTAL_FATURA")) Recusa("É necessário Informar o Valor da Fatura!", "TOTAL_FATURA");
        if (Vazio(q, "ID_CIDADE_ENTREGA")) Recusa("É necessário Informar o Local da Entrega!", "ID_CIDADE_ENTREGA");
        if (Vazio(q, "ID_ENTIDADE_REMETENTE"))
            Recusa("É necessário Informar dados do Remetente!", "ID_ENTIDADE_REMETENTE");
        if (Vazio(q, "ID_ENTIDADE_DESTINATARIO"))
            Recusa("É necessário Informar dados do Destinatário!", "ID_ENTIDADE_DESTINATARIO");
        if (Vazio(q, "SITUACAO_TRIBUTACAO_ICMS"))
            Recusa("É necessário Informar a Situação Tributária do ICMS!", "SITUACAO_TRIBUTACAO_ICMS");
        // Read once, since two lookups use it: whether the tax situation demands a reduction rate,
        // and whether it exists at all.
        const rtl::Variant situacao = q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").Value();
        // A situation with a reduction type other than 0 needs a reduction rate other than 0. An
        // unknown code finds no row here, so it raises no complaint about the rate and is refused
        // by the existence check that closes the block.
        if (TemLinha({"SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA",
                      " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO AND CODIGO_TIPO_REDUCAO <> 0"},
                     "CODIGO", situacao) &&
            Numero(q, "ALIQUOTA_REDUCAO") == 0)
            Recusa("É necessário informar o campo Alíquota de Redução!", "ALIQUOTA_REDUCAO");
        if (Vazio(q, "CODIGO_NATUREZA_OPERACAO"))
            Recusa("É necessário Informar o CFOP.", "CODIGO_NATUREZA_OPERACAO");
        if (Vazio(q, "QUEMPAGA")) Recusa("É necessário Informar o campo Quem Paga do Frete!", "QUEMPAGA");
        if (Vazio(q, "CODIGO_VEICULO")) Recusa("É necessário Informar o campo Código Veículo!", "CODIGO_VEICULO");
        if (!TemLinha({"SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"},
                      "CODIGO", situacao))
            Recusa("Situação Tributária ICMS inexistente !", "SITUACAO_TRIBUTACAO_ICMS", vcl::mtError);
    }
    q.FieldByName("OBSERVACAO").SetValue(rtl::AnsiUpperCase(Texto(q, "OBSERVACAO")));
    // Company comes from the browse and overwrites whatever the record held.
    q.FieldByName("CODIGO_EMPRESA").SetValue(Empresa());
    // Only a change to an existing bill is stamped with the user and the changed flag; a record
    // being inserted leaves both alone.
    if (q.State() != db::dsInsert) {
        q.FieldByName("USUARIO_ALTERACAO").SetValue(U_KORVA::RetornaUsuario());
        q.FieldByName("ALTERADO").SetValue(1.0);
    }
    // From here the checks hold for any bill, electronic or not, and they refuse zero as well as
    // blank.
    if (VazioOuZero(q, "ID_ENTIDADE_REMETENTE"))
        Recusa("O campo Entidade do Remetente não foi informado!", "ID_ENTIDADE_REMETENTE");
    if (VazioOuZero(q, "ID_ENTIDADE_DESTINATARIO"))
        Recusa("O campo Entidade do Destinatário não foi informado!", "ID_ENTIDADE_DESTINATARIO");
    if (VazioOuZero(q, "ID_NATUREZA_CARGA")) Recusa("O campo Natureza Carga não foi informado!", "ID_NATUREZA_CARGA");
    if (VazioOuZero(q, "ID_CIDADE_COLETA")) Recusa("O campo Local de Coleta não foi informado!", "ID_CIDADE_COLETA");
    if (VazioOuZero(q, "ID_CIDADE_ENTREGA"))
        Recusa("O campo Local de Entrega não foi informado!", "ID_CIDADE_ENTREGA");
    if (Vazio(q, "CODIGO_NATUREZA_OPERACAO")) Recusa("O campo CFOP não foi informado!", "CODIGO_NATUREZA_OPERACAO");
    // The fiscal code may carry a fraction, and TRUNC looks it up by its whole part: 5353.01 is
    // searched as 5353. The row must also have OPERACAO 'S', so a code that exists with another
    // operation is refused.
    if (!TemLinha({"SELECT 1 FROM KORVA_MAT.NATUREZA_OPERACAO", " WHERE CODIGO_NATUREZA_OPERACAO = TRUNC(:CODIGO)",
                   "   AND OPERACAO      = 'S'"},
                  "CODIGO", q.FieldByName("CODIGO_NATUREZA_OPERACAO").Value()))
        Recusa("Natureza de Operação inexistente !", "CODIGO_NATUREZA_OPERACAO", vcl::mtError);
    // The trip is optional. When given, it should have the bill's driver and plate; a null driver
    // or plate matches no row in SQL, so it leads to the question too.
    if (!Vazio(q, "ID_VIAGEM_TRANSPORTADORA")) {
        auto v = freight_detail::Nova({"SELECT 1 FROM KORVA_VEN.VIAGEM_TRANSPORTADORA",
                                       " WHERE ID_VIAGEM_TRANSPORTADORA = :VIAGEM",
                                       "   AND CODIGO_MOTORISTA = :CODIGO_MOTORISTA AND PLACA = :PLACA"});
        v->ParamByName("VIAGEM").SetValue(q.FieldByName("ID_VIAGEM_TRANSPORTADORA").Value());
        v->ParamByName("CODIGO_MOTORISTA").SetValue(q.FieldByName("CODIGO_MOTORISTA").Value());
        v->ParamByName("PLACA").SetValue(q.FieldByName("PLACA").Value());
        v->Open();
        // A mismatch is a question, not a refusal. Any answer but Yes, closing the dialog
        // included, stops the save.
        if (v->IsEmpty() &&
            vcl::MessageDlg("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
            rtl::Abort();
    }
    if (!Vazio(q, "CODIGO_VEICULO") && cte) {
        auto r = freight_detail::Nova(
            {"SELECT RNTRC FROM korva_fro.equipamento WHERE codigo_equipamento = :codigo_equipamento"});
        r->ParamByName("codigo_equipamento").SetValue(q.FieldByName("CODIGO_VEICULO").Value());
        r->Open();
        // Only a registered vehicle whose RNTRC is blank or spaces is refused. A vehicle code that
        // finds no row passes this check.
        if (!r->IsEmpty() && rtl::Trim(r->FieldByName("RNTRC").AsString()).empty())
            Recusa("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!",
                   "CODIGO_VEICULO", vcl::mtError);
    }
    // Tells whether the company's outgoing freight category is set to produce register 70.
    auto r70 = freight_detail::Nova({"select registro_70 from korva_ven.parametros p, korva_ven.categoria_pedido c",
                                     "where p.codigo_empresa = :codigo_empresa",
                                     "and p.categoria_frete_saida = c.sequencial_categoria_pedido"});
    r70->ParamByName("codigo_empresa").SetAsFloat(Empresa());
    r70->Open();
    // The dialog is the last operand, so it appears only when register 70 is on and at least one
    // of the four carried-invoice fields is blank. With all four filled, or with register 70 off,
    // the save goes on unasked.
    if (!r70->IsEmpty() && Numero(*r70, "REGISTRO_70") == 1 &&
        (Vazio(q, "SERIE_NF_TRANSPORTADA") || Vazio(q, "EMISSAO_NF_TRANSPORTADA") ||
         Vazio(q, "TOTAL_NF_TRANSPORTADA") || Vazio(q, "MODELO_NF_TRANSPORTADA")) &&
        vcl::MessageDlg("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada "
                        "para gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota "
                        "fiscal transportada, essas informações são necessárias para geração do Sintegra. Deseja "
                        "Continuar? ",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        rtl::Abort();
    // Last, so that no question waits for the clerk while the numbering is locked.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* detalhe = dynamic_cast<TF_Fretes_CTRC_Detalhe*>(Components(i))) detalhe->ConfirmaNumeroProposto(q);
}
