// The gate of order entry: the checks an order item passes before it is
// posted, in their order, and the columns they complete. Any failure keeps
// the row in the item form for correction.
#include <cmath>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using namespace pedido_detalhe;

namespace {

bool Mudou(db::TDataSet& ds, const char* campo) {
    const db::TField& f = ds.FieldByName(campo);
    return rtl::VarToStr(f.OldValue()) != rtl::VarToStr(f.Value());
}

// What the item is worth to the order's total, from its row as typed or as
// it was (antigo): the value the items query and the order's total give a
// stored item, before its discount and at its stored average weight, so a
// change moves the total by what its grid value moves and an item saved
// unchanged by nothing. Without a product it is worth nothing.
double ValorNoPedido(db::TDataSet& item, bool antigo, const rtl::Variant& indice) {
    auto valor = [&](const char* campo) {
        const db::TField& f = item.FieldByName(campo);
        return antigo ? f.OldValue() : f.Value();
    };
    // The grid's unit codes stand for the stored ones.
    std::string tipo = rtl::VarToStr(valor("TIPO_UNIDADE_MEDIDA"));
    if (tipo == "UN") tipo = "U";
    if (tipo == "KG") tipo = "P";
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#270*/ " + U_DigitacaoPedido::ValorItemSql("IT", "PR", ":V_INDICE_DOLAR") +
                " VALOR_TOTAL");
    for (const char* l : {"  FROM (SELECT :EXPEDIDO EXPEDIDO, :TIPO_UNIDADE_MEDIDA TIPO_UNIDADE_MEDIDA,",
                          "               :QUANTIDADE_PESO QUANTIDADE_PESO, :VALOR_UNITARIO VALOR_UNITARIO,",
                          "               :QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDO, :QUANTIDADE QUANTIDADE,",
                          "               :PESO_MEDIO_ESTOQUE PESO_MEDIO_ESTOQUE FROM DUAL) IT,",
                          "       KORVA_VEN.PRODUTO PR, KORVA.CONFIG_KORVA CS",
                          " WHERE PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"})
        q.SQL().Add(l);
    q.ParamByName("EXPEDIDO").SetValue(valor("EXPEDIDO_ITEM"));
    q.ParamByName("TIPO_UNIDADE_MEDIDA").SetAsString(tipo);
    for (const char* c : {"QUANTIDADE_PESO", "VALOR_UNITARIO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE", "PESO_MEDIO_ESTOQUE",
                          "SEQUENCIAL_PRODUTO"})
        q.ParamByName(c).SetValue(valor(c));
    q.ParamByName("V_INDICE_DOLAR").SetValue(indice);
    q.Open();
    return q.IsEmpty() ? 0 : Campo(&q, "VALOR_TOTAL");
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(db::TDataSet& DataSet) {
    db::TDataSet& item = DataSet;
    TF_DigitacaoPedido* lista = Lista();
    TFormularioItem* form = FormularioItem;
    const bool novo = item.State() == db::dsInsert;
    const std::string& origem = lista->origem;
    auto refoca = [&] {
        if (form && form->Visivel()) form->FocaEditAposMensagem();
    };
    // A warning (or an error), the focus back in the item form, the post stopped.
    auto recusa = [&](const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtWarning) {
        vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
        refoca();
        throw rtl::EAbort();
    };
    // An error (or a warning) with the focus on the edit that lacks the value.
    auto erro = [&](const std::string& texto, const char* edit, vcl::TMsgDlgType tipo = vcl::mtError) {
        vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
        if (form && edit) form->Foca(edit);
        throw rtl::EAbort();
    };
    auto valor = [&](const char* campo) { return item.FieldByName(campo).Value(); };

    // 1. The item follows the order's table unless it has another.
    const double tabelaPedido = Campo(MainTable, "SEQUENCIAL_TABELA_PRECO");
    double tabela = tabelaPedido;
    if (!item.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull()) {
        tabela = Campo(&item, "SEQUENCIAL_TABELA_PRECO");
        if (tabela == tabelaPedido) item.FieldByName("SEQUENCIAL_TABELA_PRECO").Clear();
        if (form && !item.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull()) form->validaTabelaPrecoItem();
    }

    // 2. The average label in the current decimal separator.
    if (form) {
        const std::string outro = rtl::FormatSettings.DecimalSeparator == ',' ? "." : ",";
        form->DefineLbMedia(rtl::StringReplace(form->lbMedia(), outro, "", rtl::rfReplaceAll));
    }

    // 3.
    if (novo || Mudou(item, "VALOR_TOTAL")) vExecutouAtualizacaoLimiteCredCliente = false;

    // 4. Stored items only count towards the order's limit.
    const double pedido = Campo(MainTable, "SEQUENCIAL_PEDIDO");
    if (limite_itens_pedido > 0 && novo && QuantidadeItensPedido(pedido) >= limite_itens_pedido)
        recusa("Quantidade de itens maior que a quantidade permitida.");

    // 5.
    if (old_sequencial_produto == 0) old_sequencial_produto = Campo(&item, "SEQUENCIAL_PRODUTO");

    // 6. A shipping mode is fixed once lots were read for the item.
    if (!novo && Mudou(item, "MODO_EMBARQUE")) {
        Q_VerificaExpedicao->Close();
        Q_VerificaExpedicao->ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(valor("SEQUENCIAL_ITEM_PEDIDO"));
        Q_VerificaExpedicao->Open();
        if (!Q_VerificaExpedicao->IsEmpty()) {
            refoca();
            throw rtl::Exception("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a "
                                 "\"Forma de Expedição\"!");
        }
    }

    // 7.
    if (Campo(&item, "QUANTIDADE") <= 0)
        recusa("Valor inválido para o campo quantidade.\rValor informado: " + item.FieldByName("QUANTIDADE").AsString());

    // 8. The product's line must be released to the representative.
    if (!Leitura({"SELECT /*PRG#270*/ 1 FROM KORVA_VEN.linha_representante LR, KORVA_VEN.produto P",
                  " WHERE LR.sequencial_linha = P.sequencial_linha",
                  "   AND LR.codigo_representante = :codigo_representante",
                  "   AND P.codigo_produto = :codigo_produto"},
                 {{"codigo_representante", MainTable->FieldByName("CODIGO_REPRESENTANTE").Value()},
                  {"codigo_produto", valor("CODIGO_PRODUTO")}})
             .Existe())
        recusa("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
               "cadastro do agente.");

    // 9. Count and weight as the grid shows them (written in step 32).
    const std::string unidade = Texto(&item, "TIPO_UNIDADE_MEDIDA");
    if (unidade != "U" && unidade != "UN") {
        vQuantidadeItemExibicao = form ? form->MediaQuantidade() : Campo(&item, "QUANTIDADE_ITEM");
        vPesoItemExibicao = Campo(&item, "QUANTIDADE");
    } else {
        vQuantidadeItemExibicao = Campo(&item, "QUANTIDADE");
        vPesoItemExibicao = form ? form->MediaPeso() : Campo(&item, "PESO_ITEM");
    }

    // 10. The product by its code.
    {
        Leitura p({"SELECT /*PRG#270*/ P.sequencial_produto, P.PESO_LIQUIDO, M.TIPO_MATERIAL",
                   "  FROM KORVA_VEN.Produto P, KORVA_MAT.MATERIAL M",
                   " WHERE P.codigo_produto = :codigo_produto",
                   "   AND M.CODIGO_MATERIAL(+) = P.CODIGO_MATERIAL"},
                  {{"codigo_produto", valor("CODIGO_PRODUTO")}});
        item.FieldByName("SEQUENCIAL_PRODUTO").SetValue(p.Existe() ? p.q.FieldByName("sequencial_produto").Value()
                                                                   : rtl::Variant(rtl::Null));
        if (p["PESO_LIQUIDO"] <= 0 && Texto(&p.q, "TIPO_MATERIAL") != "S") recusa("Produto sem Peso Líquido Cadastrado!");
    }

    // 11. The price rules.
    RegrasPrecoItem(item, tabela, novo || Mudou(item, "QUANTIDADE"));

    // 14.
    if (!Leitura({"SELECT /*PRG#270*/ 1 FROM KORVA_VEN.item_preco",
                  " WHERE sequencial_produto = :sequencial_produto AND sequencial_tabela_preco = :sequencial_tabela_preco"},
                 {{"sequencial_produto", valor("SEQUENCIAL_PRODUTO")}, {"sequencial_tabela_preco", rtl::Variant(tabela)}})
             .Existe())
        recusa("Este produto não pertence à esta tabela! ");

    // 15. What was already shipped of the stored item: its read boxes, or
    // what the expedition typed for an item shipped by hand and still so
    // (it has no boxes, and billing takes what is stored). A reader item
    // without boxes, one just switched to the reader included, has shipped
    // nothing.
    if (origem != "BO") {
        Leitura e({"SELECT /*PRG#270*/ I.EXPEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, I.MODO_EMBARQUE,",
                   "       (SELECT COUNT(*) FROM KORVA_VEN.item_pedido_lote L",
                   "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) LOTES",
                   "  FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"},
                  {{"SEQUENCIAL_ITEM_PEDIDO", valor("SEQUENCIAL_ITEM_PEDIDO")}});
        const bool manual = Texto(&e.q, "MODO_EMBARQUE") == "B" && Texto(&item, "MODO_EMBARQUE") == "B";
        const bool expedido = e.Existe() && (e["LOTES"] > 0 || manual);
        item.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(expedido ? e["QUANTIDADE_EXPEDIDO"] : 0);
        item.FieldByName("QUANTIDADE_PESO").SetAsFloat(expedido ? e["QUANTIDADE_PESO"] : 0);
        item.FieldByName("EXPEDIDO_ITEM").SetAsFloat(expedido ? e["EXPEDIDO"] : 0);
    }

    // 16-17. Expedition flag by quantity and shipping mode.
    if (form && Campo(&item, "QUANTIDADE") > form->Quantidade()) item.FieldByName("EXPEDIDO_ITEM").SetAsFloat(0);
    if (lista->ProcessoSimplificadoExpedicaoManual == 0) {
        const std::string modo = Texto(&item, "MODO_EMBARQUE");
        if (modo == "B")
            item.FieldByName("EXPEDIDO_ITEM").SetAsFloat(1);
        else if (modo == "L" && Campo(&item, "QUANTIDADE_EXPEDIDO") == 0 && Campo(&item, "QUANTIDADE_PESO") == 0)
            item.FieldByName("EXPEDIDO_ITEM").SetAsFloat(0);
    }

    // 18-19.
    PrecoFinalItem(item);
    if (Campo(&item, "VALOR_UNITARIO") == 0)
        erro("O item está com o valor unitário zerado. Verifique!", form && form->Visivel() ? "DBEdit3" : nullptr);

    // 20. The billing product's key from its code.
    if (item.FieldByName("codigo_produto_faturamento").IsNull())
        item.FieldByName("sequencial_produto_faturamento").Clear();
    else
        item.FieldByName("sequencial_produto_faturamento")
            .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.produto", "sequencial_produto", "codigo_produto", "",
                                            valor("codigo_produto_faturamento")));

    // 21. A billing unit must be one of the material's conversions.
    const std::string unidadeFaturamento = rtl::Trim(Texto(&item, "UNIDADE_MEDIDA_FATURAMENTO"));
    if (!unidadeFaturamento.empty()) {
        const std::string codigoFaturamento = rtl::Trim(Texto(&item, "CODIGO_PRODUTO_FATURAMENTO"));
        const rtl::Variant codigo =
            codigoFaturamento.empty() ? valor("CODIGO_PRODUTO") : rtl::Variant(codigoFaturamento);
        if (!Leitura({"SELECT /*PRG#270*/ U.CODIGO_UNIDADE_MEDIDA",
                      "  FROM KORVA_MAT.UNIDADE_MEDIDA U, KORVA_MAT.CONVERSAO_UNIDADE C, KORVA_VEN.PRODUTO P",
                      " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
                      "   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
                      "   AND U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO",
                      "   AND U.CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_FATURAMENTO"},
                     {{"CODIGO_PRODUTO", codigo}, {"CODIGO_UNIDADE_FATURAMENTO", rtl::Variant(unidadeFaturamento)}})
                 .Existe())
            recusa("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                   "unidade do cadastro de produto.");
    }

    // 22-24. The item form's own checks.
    if (form && form->vVisualizaCriterioFat() == 1 &&
        Texto(&item, "unidade_medida_faturamento") == form->vUnidadeMedida())
        erro("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no "
             "folder geral opção \"Tipo de Medida\".",
             "DBEdit6");
    if (form) form->VerificaExpedicao();
    // A new item is held to the commission its product proposed, a stored
    // one to the commission it was saved with.
    if (origem != "BO" && form && !form->ValidaPermissaoUsuario(Campo(&item, "COMISSAO"))) throw rtl::EAbort();

    // 25. An order grouped by the order-grouping program is not changed here.
    if (!novo && rtl::VarToStr(U_KORVA::RetornaConfiguracao("utiliza_pedido_plataforma")) == "1") {
        bool alterou = Mudou(item, "VALOR_UNITARIO") && form && form->vVisualizaCriterioFat() == 1;
        for (const char* c : {"SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
                              "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"})
            alterou = alterou || Mudou(item, c);
        const rtl::Variant seqPedido = valor("SEQUENCIAL_PEDIDO");
        if (alterou && Campo(MainTable, "PEDIDO_PLATAFORMA") == 1) {
            Leitura g({"SELECT /*PRG#270*/ COUNT(D.ID_DISTRIBUICAO_PEDIDO) TEM_DISTRIBUICAO,",
                       "       COUNT(DECODE(NVL(N.SITUACAO, 'X'), 'C', NULL, 1)) TEM_NOTA",
                       "  FROM KORVA_VEN.DISTRIBUICAO_PEDIDO D, KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I,",
                       "       KORVA_MAT.NOTA_SAIDA N",
                       " WHERE I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO",
                       "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                       "   AND N.SEQUENCIAL_PEDIDO(+) = D.SEQUENCIAL_PEDIDO"},
                      {{"SEQUENCIAL_PEDIDO", seqPedido}});
            if (g["TEM_DISTRIBUICAO"] != 0 && g["TEM_NOTA"] == 1)
                erro("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!", nullptr);
        } else if (alterou &&
                   Leitura({"SELECT /*PRG#270*/ 1 FROM KORVA_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"},
                           {{"SEQUENCIAL_PEDIDO", seqPedido}})
                       .Existe()) {
            erro("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o "
                 "Agrupamento para efetuar a alteração!",
                 nullptr);
        }
    }

    // 26.
    if (U_KORVA::RetornaCampo("KORVA_VEN.PEDIDO", "SITUACAO", "SEQUENCIAL_PEDIDO", "", rtl::Variant(pedido))
            .AsString() == "F")
        erro("Alteração não permitida! O Pedido já foi faturado!", nullptr);

    // 27. A re-billed item's weights follow its new quantity. PESO_BRUTO is
    // already the weight of one unit (a box product's net weight over its
    // packaging), as the order's weight counts it.
    if (origem == "BO" && Mudou(item, "QUANTIDADE")) {
        const double quantidade = Campo(&item, "QUANTIDADE");
        const double pesoBruto = Campo(&item, "PESO_BRUTO");
        if (unidade != "P" && unidade != "KG") {
            item.FieldByName("quantidade_expedido").SetAsFloat(quantidade);
            item.FieldByName("quantidade_peso").SetAsFloat(quantidade * pesoBruto);
        } else {
            item.FieldByName("quantidade_peso").SetAsFloat(quantidade);
            item.FieldByName("quantidade_expedido").SetAsFloat(pesoBruto != 0 ? std::nearbyint(quantidade / pesoBruto) : 0);
        }
        Leitura b({"SELECT /*PRG#270*/ KORVA_VEN.peso_bruto_produto(:produto, :quantidade, 0, :quantidade_expedido) PESO",
                   "  FROM DUAL"},
                  {{"produto", valor("SEQUENCIAL_PRODUTO")},
                   {"quantidade", valor("QUANTIDADE")},
                   {"quantidade_expedido", valor("quantidade_expedido")}});
        if (b["PESO"] > 0) item.FieldByName("quantidade_peso_bruto").SetAsFloat(b["PESO"]);
    }

    // 12-13. Credit and order limits, only for a value that rises. The change
    // is the item's new value less its old one, both as the order's total
    // counts them, the new one on the row as it will be written: what was
    // shipped of it (15-17), its final price (18) and its re-billed weights
    // (27) decide what it is worth. The order's total takes the change once
    // the item is written (a post refused adds nothing, a retried one adds
    // it once).
    const rtl::Variant indice = Q_Item_Pedido->ParamByName("V_INDICE_DOLAR").Value();
    const double total = ValorNoPedido(item, false, indice);
    const double variacao = arredondaValor(2, novo ? total : total - ValorNoPedido(item, true, indice));
    if (novo || variacao > 0) {
        Q_Cliente->Close();
        Q_Cliente->ParamByName("CODIGO_ENTIDADE").SetValue(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
        Q_Cliente->ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
        Q_Cliente->Open();
        auto limite = [&](const char* texto) {
            vcl::Application->MessageBox(texto, ".:: Advertência ::.", 48);
            refoca();
            throw rtl::EAbort();
        };
        if (UltrapassouLimiteCredito(true, variacao)) limite("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        if (Texto(Q_Cliente, "TIPO_LIMITE_PEDIDO") != "D") {
            if (UltrapassouLimitePedido(variacao)) limite("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        } else if (UltrapassouLimiteDia(variacao)) {
            limite("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
        }
    }
    vVariacaoValorItem = variacao;

    // 28. Items per invoice in companies of country 5860.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        Leitura n({"SELECT /*PRG#270*/ COUNT(*) QTD FROM KORVA_VEN.ITEM_PEDIDO",
                   " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_ITEM_PEDIDO <> :SEQUENCIAL_ITEM_PEDIDO"},
                  {{"SEQUENCIAL_PEDIDO", rtl::Variant(pedido)}, {"SEQUENCIAL_ITEM_PEDIDO", valor("SEQUENCIAL_ITEM_PEDIDO")}});
        if (n["QTD"] + 1 > v_total_itens_nota)
            recusa("Este pedido excedeu o total de " + rtl::FloatToStr(v_total_itens_nota) +
                       " itens! Por favor, gere um novo pedido! ",
                   vcl::mtError);
    }

    // 29-30. What the customer's invoice must carry.
    if (vExigeInfPedidoCompraXML == 1) {
        if (Campo(&item, "CODIGO_ITEM_PEDIDO_CLIENTE") <= 0)
            erro("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!", "edtItemPedidoCliente",
                 vcl::mtWarning);
        if (rtl::Trim(Texto(&item, "CODIGO_PRODUTO_CLIENTE")).empty())
            erro("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!",
                 "edtCodigoProdutoCliente", vcl::mtWarning);
    }
    if (vExigeInfQtdeAuxiliar == 1 && Texto(&item, "MODO_EMBARQUE") == "B" && Campo(&item, "QUANTIDADE_AUXILIAR") <= 0)
        erro("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!", "DBEdit10", vcl::mtWarning);

    // 31-33.
    if ((unidade == "P" || unidade == "KG") && form) item.FieldByName("PESO_MEDIO_ESTOQUE").SetAsFloat(form->xPeso());
    item.FieldByName("QUANTIDADE_ITEM").SetAsFloat(vQuantidadeItemExibicao);
    item.FieldByName("PESO_ITEM").SetAsFloat(vPesoItemExibicao);
    if (unidade == "KG") item.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
    if (unidade == "UN") item.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
}
