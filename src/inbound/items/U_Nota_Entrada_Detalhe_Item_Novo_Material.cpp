// The material code: its lookup (the supplier's own codes beside ours,
// blocked materials in red), the master data its exit copies into the item,
// and the small material routines the screen shares: the material's
// situation and product, and the rate-difference box.
#include <initializer_list>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/PesquisaColunas.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;

void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(rtl::TObject*) {
    // 1
    Foca(DBEdit1);
    db::TQuery& n = Nota();
    const std::string situacao = "DECODE(M.SITUACAO, 'D', 'Desbloqueado', 'B', 'Bloqueado') \"Situação\"";
    // 2: the supplier's code goes into the text as the number its column
    // holds; materials mapped to nobody stay listed
    std::string sql;
    if (Numero(U_KORVA::RetornaConfiguracao("utiliza_material_fornecedor")) != 1 ||
        n.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        sql = "SELECT /*PRG #1757*/ M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\", P.CODIGO_PRODUTO \"Código Produto\", " +
              situacao +
              "  FROM KORVA_MAT.MATERIAL M, KORVA_VEN.PRODUTO P"
              " WHERE P.CODIGO_MATERIAL (+) = M.CODIGO_MATERIAL";
    } else {
        const std::string fornecedor = CodigoNumerico(n, "CODIGO_FORNECEDOR");
        sql = "SELECT /*PRG #1757*/ M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\","
              " MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\", P.CODIGO_PRODUTO \"Código Produto\", " +
              situacao +
              "  FROM KORVA_MAT.MATERIAL M, KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_VEN.PRODUTO P"
              " WHERE MF.CODIGO_MATERIAL (+) = M.CODIGO_MATERIAL"
              "   AND P.CODIGO_MATERIAL (+) = M.CODIGO_MATERIAL"
              "   AND NVL(MF.CODIGO_FORNECEDOR," +
              fornecedor + ") = " + fornecedor;
    }
    // 3: a return-occurrence category lists only products that came back
    if (Categoria("SOLICITAR_BOLETIM_OCORRENCIA") == 1)
        sql += "   AND EXISTS (SELECT 1 FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B"
               "                WHERE B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)";
    // 4
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    F_PesquisaGlobal2->DBGrid1->OnDrawColumnCell = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa);
    rtl::Variant r;
    try {
        r = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    } catch (...) {
        F_PesquisaGlobal2->DBGrid1->OnDrawColumnCell = nullptr;
        throw;
    }
    F_PesquisaGlobal2->DBGrid1->OnDrawColumnCell = nullptr;
    // 5
    if (r.IsNull()) return;
    db::TField& codigo = MainTable->FieldByName("CODIGO_MATERIAL");
    if (codigo.ReadOnly) return;
    if (!MainEditando()) MainTable->Edit();
    codigo.SetValue(r);
    if (DBEdit1->OnExit) DBEdit1->OnExit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && b_fornecedor->Enabled()) b_fornecedorClick(b_fornecedor);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RetornaSituacaoMaterial(const std::string& CodigoMaterial,
                                                               std::string& Situacao) {
    Situacao = rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_MAT.MATERIAL /*PRG #1757*/", "SITUACAO", "CODIGO_MATERIAL",
                                                   "", CodigoMaterial));
}

double TF_Nota_Entrada_Detalhe_Item_Novo::SequencialProdutoMaterial(double CodigoMaterial) {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ SEQUENCIAL_PRODUTO FROM KORVA_VEN.PRODUTO")
        .Linha(" WHERE TO_NUMBER(CODIGO_MATERIAL) = :CODIGO_MATERIAL ORDER BY SEQUENCIAL_PRODUTO");
    c.ParamByName("CODIGO_MATERIAL").SetAsFloat(CodigoMaterial);
    c.Open();
    return c.IsEmpty() ? 0 : Numero(c, "SEQUENCIAL_PRODUTO");
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::MarcarAutoNotaEntradaDifal(double CodigoEmpresa) {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ NVL(MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) MARCAR FROM KORVA_MAT.PARAMETRO_MATERIAIS")
        .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    c.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    c.Open();
    return !c.IsEmpty() && Numero(c, "MARCAR") > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaDiferencialAliquota() {
    if (SituacaoEm(Nota(), {"C", "F", "O", "R"}) || !MainEditando()) return;
    cbxDifAliquota->SetChecked(MarcarAutoNotaEntradaDifal(Numero(Nota(), "CODIGO_EMPRESA")) &&
                             Numero(*MainTable, "DIFERENCIAL_ALIQUOTA") > 0);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::DadosMaterial() {
    db::TQuery& i = *MainTable;
    db::TQuery& n = Nota();
    const std::string codigo = Texto(i, "CODIGO_MATERIAL");
    // 1
    {
        Consulta e;
        e.Linha("SELECT /*PRG #1757*/ 1 FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :P_CODIGO_MATERIAL");
        e.ParamByName("P_CODIGO_MATERIAL").SetAsString(codigo);
        e.Open();
        if (e.IsEmpty()) {
            vcl::MessageDlg("Código Informado não é um material cadastrado!", vcl::mtError, {vcl::mbOK});
            Foca(DBEdit1);
            rtl::Abort();
        }
    }
    std::string situacao;
    RetornaSituacaoMaterial(codigo, situacao);
    if (situacao == "B")
        vcl::MessageDlg("Código informado pertence a um material Bloqueado, verifique!", vcl::mtInformation,
                        {vcl::mbOK});
    // 2
    const double entidade = EntidadeParceiro();
    // 3: a returned product is named as it was billed
    Consulta m;
    m.Linha("SELECT /*PRG #1757*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA, M.DESTACA_IPI_BASE_CALCULO_ICMS, M.ID_CLASSIFICACAO_FISCAL,")
        .Linha("       KORVA.SO_NUMERO(CF.CODIGO_NCM) NCM, CF.CODIGO_NCM,")
        .Linha("       CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.PRODUTO P, KORVA_VEN.COMPOSICAO C")
        .Linha("                          WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
        .Linha("                            AND C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) THEN 1 ELSE 0 END POSSUI_COMPOSICAO,")
        .Linha("       (SELECT MIN(P.DESCRICAO_EXPORTACAO) FROM KORVA_VEN.PRODUTO P, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,")
        .Linha("               KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.CONTAINER_PRODUTO CP")
        .Linha("         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND BI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO")
        .Linha("           AND B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV")
        .Linha("           AND B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA")
        .Linha("           AND CP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO) DESC_EXPORTACAO,")
        .Linha("       (SELECT MIN(P.DESCRICAO_FATURAMENTO) FROM KORVA_VEN.PRODUTO P, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,")
        .Linha("               KORVA_VEN.BOLETIM_OCORRENCIA_DEV B")
        .Linha("         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND BI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO")
        .Linha("           AND B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV")
        .Linha("           AND B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA) DESCRICAO_FATURAMENTO,")
        .Linha("       NVL((SELECT MAX(P.INDICE_MISTURA) FROM KORVA_VEN.PRODUTO P")
        .Linha("             WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL), 0) INDICE_MISTURA,")
        .Linha("       M.CODIGO_PRODUTO_ANP")
        .Linha("  FROM KORVA_MAT.MATERIAL M, KORVA_FIS.CLASSIFICACAO_FISCAL CF")
        .Linha(" WHERE CF.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL")
        .Linha("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
    m.ParamByName("CODIGO_MATERIAL").SetAsString(codigo);
    m.ParamByName("V_SEQ_NOTA_ENTRADA").SetValue(i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    m.Open();
    if (!m.IsEmpty()) {
        TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo;
        const bool boletim = d && inbound_detalhe::Tem(d->Q_BO) && Numero(*d->Q_BO, "ID_BOLETIM_OCORRENCIA_DEV") > 0;
        std::string nome = Texto(m, "NOME");
        if (boletim && !Texto(m, "DESC_EXPORTACAO").empty())
            nome = Texto(m, "DESC_EXPORTACAO");
        else if (boletim && !Texto(m, "DESCRICAO_FATURAMENTO").empty())
            nome = Texto(m, "DESCRICAO_FATURAMENTO");
        i.FieldByName("NOME_MATERIAL").SetAsString(nome);
        UnidadeEntrada(m.FieldByName("CODIGO_UNIDADE_MEDIDA").Value());
        for (const char* c : {"DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_NCM", "NCM", "POSSUI_COMPOSICAO",
                              "ID_CLASSIFICACAO_FISCAL", "CODIGO_PRODUTO_ANP"})
            i.FieldByName(c).SetValue(m.FieldByName(c).Value());
        i.FieldByName("PERCENTUAL_INDICE_MISTURA").SetValue(m.FieldByName("INDICE_MISTURA").Value());
        inbound_detalhe::FormataCampo(MainTable, "QUANTIDADE_CAIXA", Numero(m, "POSSUI_COMPOSICAO") != 0 ? ",0.00" : ",0");
    }
    // 4
    if (PaisEmpresa() == 5860) {
        Consulta v;
        v.Linha("SELECT /*PRG #1757*/ IVA_CODIGO_CFOP, IVA_RUBRO, IVA_INCISO, IVA_CAIXA, IVA_ALIQUOTA")
            .Linha("  FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL")
            .Linha("   AND IVA_CODIGO_CFOP IS NOT NULL AND IVA_RUBRO IS NOT NULL AND IVA_INCISO IS NOT NULL")
            .Linha("   AND IVA_CAIXA IS NOT NULL AND IVA_ALIQUOTA IS NOT NULL");
        v.ParamByName("CODIGO_MATERIAL").SetAsString(codigo);
        v.Open();
        if (!v.IsEmpty()) {
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(v.FieldByName("IVA_CODIGO_CFOP").Value());
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(v.FieldByName("IVA_RUBRO").Value());
            i.FieldByName("IVA_INCISO").SetValue(v.FieldByName("IVA_INCISO").Value());
            i.FieldByName("IVA_CAIXA").SetValue(v.FieldByName("IVA_CAIXA").Value());
            i.FieldByName("ICMS").SetValue(v.FieldByName("IVA_ALIQUOTA").Value());
            DBEdit18Exit(DBEdit18);
            DBEditRubroExit(DBEditRubro);
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     DBEdit18, b_cfop, DBEditRubro, B_Rubro, DBEditInciso, DBEditCasilla, DBEditBaseIVA,
                     DBEditAliquotaIVA, DBEditImpostoIVA})
                c->SetEnabled(false);
        } else {
            vcl::MessageDlg("ATENÇÃO! \rO Produto informado " + codigo + " - " + Texto(i, "NOME_MATERIAL") +
                                "\r não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!",
                            vcl::mtError, {vcl::mbOK});
            Foca(DBEdit1);
        }
    }
    // 5
    UnidadeCompra(i.FieldByName("CODIGO_MATERIAL").Value());
    // 6
    if (i.State() == db::dsInsert && Numero(i, "CODIGO_MATERIAL") != 0) {
        Consulta a;
        a.Linha("SELECT /*PRG #1757*/ M.CODIGO_ALMOXARIFADO FROM KORVA_MAT.MATERIAL M, KORVA_MAT.V_ALMOXARIFADO A")
            .Linha(" WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .Linha("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
        a.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        a.ParamByName("CODIGO_MATERIAL").SetAsString(codigo);
        a.Open();
        rtl::Variant almoxarifado;
        if (!a.IsEmpty() && !a.FieldByName("CODIGO_ALMOXARIFADO").IsNull()) {
            almoxarifado = a.FieldByName("CODIGO_ALMOXARIFADO").Value();
        } else {
            // The material's own warehouse stands in whenever none of its
            // active stock rows is of the company (or of no company), also
            // when all of them are of other companies; the warehouse exit
            // then checks it against the company.
            Consulta e;
            e.Linha("SELECT /*PRG #1757*/ NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO)")
                .Linha("                              FROM KORVA_MAT.ESTOQUE E, KORVA_MAT.V_ALMOXARIFADO A")
                .Linha("                             WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND e.ativo = '1'")
                .Linha("                               AND A.CODIGO_ALMOXARIFADO (+) = E.CODIGO_ALMOXARIFADO")
                .Linha("                               AND NVL(A.CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA),")
                .Linha("                           M.CODIGO_ALMOXARIFADO) ALMOXARIFADO")
                .Linha("  FROM KORVA_MAT.MATERIAL M")
                .Linha(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
            e.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
            e.ParamByName("CODIGO_MATERIAL").SetAsString(codigo);
            e.Open();
            if (e.IsEmpty() || e.FieldByName("ALMOXARIFADO").IsNull()) {
                vcl::MessageDlg("Este material não possui almoxarifado !", vcl::mtError, {vcl::mbOK});
                Foca(DBEdit1);
                rtl::Abort();
            }
            almoxarifado = e.FieldByName("ALMOXARIFADO").Value();
        }
        if (Numero(almoxarifado) != -1) {
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(almoxarifado);
            DBEdit11Exit(DBEdit11);
        }
    }
    // 7
    ConfiguraTributacaoMonofasica(U_KORVA::ProdutoTributacaoMonofasica(
                                      "P", SequencialProdutoMaterial(Numero(i, "CODIGO_MATERIAL"))) == 1);
    if (V_TributacaoMonofasica)
        U_KORVA::RetornaDadosCombustivelANP(v_aliquota_adrem_icms, v_indice_mistura, Numero(i, "CODIGO_MATERIAL"),
                                            n.FieldByName("DATA_ENTRADA").AsDateTime());
    // 8
    if (i.State() == db::dsInsert) {
        Consulta c;
        // The material's product sold in the material's own unit.
        c.Linha("SELECT /*PRG #1757*/ (SELECT MAX(NVL(P.SUBSTITUICAO_PIS_COFINS, 0))")
            .Linha("          FROM KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M")
            .Linha("         WHERE P.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL")
            .Linha("           AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA) SUBSTITUICAO_PIS_COFINS,")
            .Linha("       PM.DESCONTO_AUTOMATICO_CUSTO, PM.PERCENTUAL_DESCONTO_CUSTO")
            .Linha("  FROM KORVA_MAT.PARAMETRO_MATERIAIS PM WHERE PM.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        c.ParamByName("CODIGO_MATERIAL").SetAsString(codigo);
        c.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        c.Open();
        if (!c.IsEmpty() && Numero(c, "DESCONTO_AUTOMATICO_CUSTO") == 1)
            i.FieldByName("PERCENTUAL_DESCONTO")
                .SetValue(Numero(c, "SUBSTITUICAO_PIS_COFINS") != 0 ? rtl::Variant(0)
                                                                     : c.FieldByName("PERCENTUAL_DESCONTO_CUSTO").Value());
    }
    // 9
    if (MainEditando() && Numero(n, "TRANSFERENCIA") == 0) {
        Consulta l;
        l.Linha("SELECT /*PRG #1757*/ UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL, APLICACAO_DIRETA")
            .Linha("  FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL");
        l.ParamByName("CODIGO_MATERIAL").SetAsString(codigo);
        l.Open();
        tsLoteValidade->SetTabVisible(Texto(l, "UTILIZA_LOTE_VALIDADE") == "S");
        i.FieldByName("UTILIZA_LOTE_VALIDADE").SetValue(l.FieldByName("UTILIZA_LOTE_VALIDADE").Value());
        if (Texto(l, "TIPO_MATERIAL") == "S") i.FieldByName("APLICACAO_DIRETA").SetValue(1);
        cbTipoAplicacao->SetEnabled(Numero(i, "APLICACAO_DIRETA") != 1);
    }
    return entidade;
}
