#include "billing/U_Receituarios.h"

#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Selecionadas.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Receituarios* F_Receituarios = nullptr;

namespace U_Receituarios {

void SQLReceituarios(db::TQuery* Query, int Chave) {
    Query->Close();
    Query->SQL().Clear();
    billing_detail::Linhas(Query, {
        "SELECT /*PRG#4492*/ ER.NUMERO_RECEITA, ART.NUMERO_ART, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
        "       'Nota Fiscal Nr. ' || NS.NOTA_SAIDA NOTA_SAIDA,",
        "       PR.NOME || DECODE(PR.ENDERECO, NULL, NULL, ' - ' || PR.ENDERECO)",
        "               || DECODE(PR.CIDADE, NULL, NULL, ' - ' || PR.CIDADE) NOME_PROPRIEDADE,",
        "       CU.DESCRICAO DESCRICAO_CULTURA, PG.NOME_COMUM DIAGNOSTICO, P.DESCRICAO NOME_COMERCIAL,",
        // The bought quantity in single units over the dose; no area without a dose.
        "       ROUND(UN.QUANTIDADE / DECODE(R.DOSE, 0, NULL, R.DOSE), 6) AREA,",
        "       R.UNIDADE_MEDIDA_AREA, R.DESCRICAO_UNIDADE_AREA,",
        "       REPLACE(TO_CHAR(R.DOSE, 'FM999999990.000'), '.', ',') || ' ' || R.UNIDADE_MEDIDA_DOSE || '/' ||",
        "       R.UNIDADE_MEDIDA_AREA DOSAGEM_APLICACAO,",
        "       R.NUMERO_APLICACAO, R.FORMULACAO, FA.DESCRICAO MODALIDADE_APLICACAO,",
        "       PU.CODIGO_PRODUTO || ' - ' || PU.DESCRICAO PRODUTO, UN.QUANTIDADE TOTAL_ADQUIRIR,",
        "       PU.CODIGO_UNIDADE_MEDIDA MEDIDA_ADQUIRIR, R.CONCENTRACAO, R.EPOCA_APLICACAO, R.INTERVALO_SEGURANCA,",
        "       R.MANEJO, R.RECOMENDACAO, A.NOME NOME_AGRONOMO, A.ENDERECO ENDERECO_AGRONOMO, ER.DATA_EMISSAO,",
        "       A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO VISTO_AGRONOMO, NS.SEQUENCIAL_NOTA_SAIDA,",
        "       ER.ID_EMISSAO_RECEITUARIO",
        "  FROM KORVA_AGR.EMISSAO_RECEITUARIO ER",
        " INNER JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = ER.ID_ITEM_SAIDA_PRODUTO",
        " INNER JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
        " INNER JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        " INNER JOIN (SELECT X.ID_ITEM_SAIDA_PRODUTO,",
        "                    DECODE(NVL(XP.QUANTIDADE_CAIXA, 0), 0, X.QUANTIDADE,",
        "                           DECODE(XP.METODO_CONVERSAO_UNIDADE, 'E', X.QUANTIDADE / XP.QUANTIDADE_CAIXA,",
        "                                  X.QUANTIDADE * XP.QUANTIDADE_CAIXA)) QUANTIDADE",
        "               FROM KORVA_VEN.ITEM_SAIDA_PRODUTO X, KORVA_VEN.PRODUTO XP",
        "              WHERE XP.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) UN",
        "         ON UN.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO",
        " INNER JOIN KORVA_AGR.RECEITUARIO R ON R.ID_RECEITUARIO = ER.ID_RECEITUARIO",
        " INNER JOIN KORVA_VEN.PRODUTO PU ON PU.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO",
        " INNER JOIN KORVA_AGR.AGRONOMO A ON A.ID_AGRONOMO = ER.ID_AGRONOMO",
        "  LEFT JOIN KORVA_AGR.AGRONOMO_ART ART ON ART.ID_AGRONOMO_ART = ER.ID_AGRONOMO_ART",
        "  LEFT JOIN KORVA_AGR.CULTURA CU ON CU.ID_CULTURA = R.ID_CULTURA",
        "  LEFT JOIN KORVA_AGR.PRAGA PG ON PG.ID_PRAGA = R.ID_PRAGA",
        "  LEFT JOIN KORVA_AGR.FORMA_APLICACAO FA ON FA.ID_FORMA_APLICACAO = R.ID_FORMA_APLICACAO",
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  LEFT JOIN KORVA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL",
    });
    Query->SQL().Add(Chave == 1 ? " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"
                                : " WHERE ER.ID_EMISSAO_RECEITUARIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
    Query->SQL().Add(" ORDER BY NS.NOTA_SAIDA, ER.NUMERO_RECEITA");
}

std::vector<std::string> LinhasImpressao(std::string_view Texto, int MaxLinhas) {
    std::vector<std::string> r;
    int lidas = 0;
    size_t inicio = 0;
    while (inicio < Texto.size() && lidas < MaxLinhas) {
        size_t fim = Texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = Texto.size();
        std::string_view linha = Texto.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        inicio = fim + 1;
        ++lidas;
        const std::string plana = U_Geral::TrocaCaracteresEspeciais(linha);
        if (rtl::Length(plana) >= 126) {
            r.push_back(rtl::Copy(plana, 1, 125));
            r.push_back(rtl::Copy(plana, 126, 125));
        } else {
            r.push_back(plana);
        }
    }
    return r;
}

}  // namespace U_Receituarios

TF_Receituarios::TF_Receituarios(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_Receituarios;
    SetName("F_Receituarios");
    SetCaption("Receituarios");
    Position = poScreenCenter;
    ClientWidth = 760;
    ClientHeight = 420;
    ClearOnFree(F_Receituarios);

    B_SelecionaTodos = Make<TSpeedButton>(this, ToolBar1, "B_SelecionaTodos")
                           .Caption("&Selecionar Todos")
                           .Size(110, 26)
                           .Hint("Adicionar Safra Cultura")
                           .ShowHint(true);
    foundation_detail::ToolButtonLook(B_SelecionaTodos);
    B_Imprimir = Make<TSpeedButton>(this, ToolBar1, "B_Imprimir").Caption("&Imprimir").Size(80, 26);
    foundation_detail::ToolButtonLook(B_Imprimir);

    Q_ReceituarioB = billing_detail::ConsultaNomeada(this, "Q_ReceituarioB", {});
    U_Receituarios::SQLReceituarios(Q_ReceituarioB, 1);
    DS_ReceituarioB = Make<db::TDataSource>(this, "DS_ReceituarioB");
    DS_ReceituarioB->SetDataSet(Q_ReceituarioB);

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_ReceituarioB);
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgMultiSelect});
    DBGrid1->ReadOnly = true;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
    } colunas[] = {{"NOTA_SAIDA", "Nota Fiscal", 130},   {"NUMERO_RECEITA", "Receita", 60},
                   {"NOME_COMERCIAL", "Produto", 180},   {"DESCRICAO_CULTURA", "Cultura", 110},
                   {"DIAGNOSTICO", "Diagnóstico", 110},  {"RAZAO_SOCIAL_CLIENTE", "Cliente", 180},
                   {"NOME_AGRONOMO", "Agrônomo", 140}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c.Campo;
        col->Title.SetCaption(c.Titulo);
        col->Width = c.Largura;
    }
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Imprimir1 = Make<TMenuItem>(this, PopupMenu1, "Imprimir1").Caption("Imprimir").ShortCut("Ctrl+P");
    DBGrid1->PopupMenu = PopupMenu1;

    B_SelecionaTodos->OnClick = rtl::Bind(this, &Self::B_SelecionaTodosClick);
    B_Imprimir->OnClick = rtl::Bind(this, &Self::B_ImprimirClick);
    Imprimir1->OnClick = rtl::Bind(this, &Self::Imprimir1Click);
}

void TF_Receituarios::B_SelecionaTodosClick(rtl::TObject*) {
    if (Q_ReceituarioB->Active()) DBGrid1->SelectedRows.SelectAll();
}

void TF_Receituarios::B_ImprimirClick(rtl::TObject*) {
    U_KORVA::LimpaClausulaIn(0);
    if (!Q_ReceituarioB->Active() || DBGrid1->SelectedRows.Count() == 0 ||
        !DBGrid1->SelectedRows.CurrentRowSelected()) {
        vcl::MessageDlg("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", vcl::mtInformation, {vcl::mbOK}, 0);
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    billing_detail::PercorreSelecionadas(*DBGrid1, *Q_ReceituarioB, [this] {
        U_KORVA::InsereClausulaIn(0, Q_ReceituarioB->FieldByName("ID_EMISSAO_RECEITUARIO").Value());
        return true;
    });
    if (F_Nota_Faturada) F_Nota_Faturada->Imprime_Receituario();
}

void TF_Receituarios::Imprimir1Click(rtl::TObject* Sender) { B_ImprimirClick(Sender); }
