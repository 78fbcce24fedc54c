#include "sales/U_DigitacaoPedidoConsultaSaldo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;
using rpt::NovoElemento;

TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo = nullptr;

namespace consulta_saldo {

// The day's allocations of one region ("R") or sales team ("E").
void Consulta(db::TQuery& q, bool regiao) {
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT USER USUARIO, DV.DATA,");
    q.SQL().Add(regiao ? "       LPAD(RV.SEQUENCIAL_REGIAO_VENDA, 3, '0') || ' - ' || RV.NOME REGIAO_VENDA,"
                       : "       EQ.CODIGO_EQUIPE_VENDA || ' - ' || EQ.DESCRICAO EQUIPE_VENDA,");
    for (const char* l : {
             "       SUBSTR(LPAD(PR.CODIGO_PRODUTO, 6, '0') || '-' || SUBSTR(PR.DESCRICAO, 1, 200), 1, 210) DESCRICAO_PRODUTO,",
             "       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) ESTOQUE,",
             "       NVL(D.VENDIDO, 0) VENDIDOS,",
             "       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) - NVL(D.VENDIDO, 0) DISPONIVEL",
             "  FROM KORVA_VEN.DISPONIBILIDADE_VENDA DV, KORVA_VEN.DISPONIBILIDADE_PRODUTO DP, KORVA_VEN.PRODUTO PR,",
         })
        q.SQL().Add(l);
    q.SQL().Add(regiao ? "       KORVA_VEN.DISPONIBILIDADE_REGIAO D, KORVA_FIN.REGIAO_VENDA RV"
                       : "       KORVA_VEN.DISPONIBILIDADE_EQUIPE_VENDA D, KORVA_VEN.EQUIPE_VENDA EQ");
    for (const char* l : {
             " WHERE DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA",
             "   AND D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO",
             "   AND PR.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO",
             "   AND DV.CODIGO_EMPRESA = :CODIGO_EMPRESA",
             "   AND DV.DATA = :DATA",
             "   AND D.QUANTIDADE_INICIAL > 0",
         })
        q.SQL().Add(l);
    if (regiao) {
        q.SQL().Add("   AND RV.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA");
        q.SQL().Add("   AND D.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA");
    } else {
        q.SQL().Add("   AND EQ.ID_EQUIPE_VENDA = D.ID_EQUIPE_VENDA");
        q.SQL().Add("   AND EQ.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA");
    }
    // By the product's name; the listed text starts with its code.
    q.SQL().Add(" ORDER BY PR.DESCRICAO");
    q.ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    q.ParamByName("DATA").DataType = db::ftDateTime;
}

}  // namespace consulta_saldo

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoConsultaSaldo");
    SetCaption("Consulta Saldo Estoque");
    Position = poScreenCenter;
    ClientWidth = 720;
    ClientHeight = 420;
    ClearOnFree(F_DigitacaoPedidoConsultaSaldo);
    SpeedButton1 = Make<TSpeedButton>(this, ToolBar1, "SpeedButton1").Caption("&Imprime").Size(65, 26);

    Q_ConsultaEstoqueR = Make<db::TQuery>(this, "Q_ConsultaEstoqueR");
    consulta_saldo::Consulta(*Q_ConsultaEstoqueR, true);
    Q_ConsultaEstoqueE = Make<db::TQuery>(this, "Q_ConsultaEstoqueE");
    consulta_saldo::Consulta(*Q_ConsultaEstoqueE, false);
    DS_ConsultaEstoqueR = Make<db::TDataSource>(this, "DS_ConsultaEstoqueR");
    DS_ConsultaEstoqueR->SetDataSet(Q_ConsultaEstoqueR);
    DS_ConsultaEstoqueE = Make<db::TDataSource>(this, "DS_ConsultaEstoqueE");
    DS_ConsultaEstoqueE->SetDataSet(Q_ConsultaEstoqueE);

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->ReadOnly = true;
    DBGrid1->TitleFont.Style = {fsBold};
    const struct {
        const char* titulo;
        const char* campo;
        int largura;
    } colunas[] = {{"Descrição Produto", "DESCRICAO_PRODUTO", 380}, {"Alocado ", "ESTOQUE", 90},
                   {"Vendidos", "VENDIDOS", 90}, {"Saldo p/ Venda", "DISPONIVEL", 100}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c.campo;
        col->Title.SetCaption(c.titulo);
        col->Title.Font.Style = {fsBold};
        col->Width = c.largura;
    }

    ppConsultaEstoqueR = Make<rpt::TppBDEPipeline>(this, "ppConsultaEstoqueR");
    ppConsultaEstoqueR->SetDataSource(DS_ConsultaEstoqueR);
    ppConsultaEstoqueE = Make<rpt::TppBDEPipeline>(this, "ppConsultaEstoqueE");
    ppConsultaEstoqueE->SetDataSource(DS_ConsultaEstoqueE);
    ppRelatorioRegiao =
        CriaRelatorio("ppRelatorioRegiao", ppConsultaEstoqueR, "Região de Venda:", "REGIAO_VENDA", ppLogoRegiao);
    ppRelatorioEquipe =
        CriaRelatorio("ppRelatorioEquipe", ppConsultaEstoqueE, "Equipe de Venda:", "EQUIPE_VENDA", ppLogoEquipe);

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoConsultaSaldo::FormShow);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click);
}

rpt::TppReport* TF_DigitacaoPedidoConsultaSaldo::CriaRelatorio(const char* nome, rpt::TppBDEPipeline* dados,
                                                               const char* rotulo, const char* campo,
                                                               rpt::TppImage*& logo) {
    auto& r = *Make<rpt::TppReport>(this, nome);
    r.DataPipeline = dados;
    const double largura = r.Page.PrintableWidth();
    const double colunas[] = {0, largura * 0.62, largura * 0.75, largura * 0.88};

    auto* cabecalho = new rpt::TppHeaderBand(this, &r);
    cabecalho->Height = 110;
    logo = new rpt::TppImage(this);
    logo->SetBand(cabecalho);
    logo->Width = 110;
    logo->Height = 55;
    logo->Stretch = true;
    logo->MaintainAspectRatio = true;
    NovoElemento<rpt::TppLabel>(this, cabecalho, 120, 0, largura - 120, 14, true)->SetCaption("Saldo Estoque");
    NovoElemento<rpt::TppLabel>(this, cabecalho, 120, 30, 100, 8, true)->SetCaption(rotulo);
    NovoElemento<rpt::TppDBText>(this, cabecalho, 220, 30, largura - 220)->Data.DataField = campo;
    NovoElemento<rpt::TppLabel>(this, cabecalho, 120, 48, 100, 8, true)->SetCaption("Data:");
    auto* data = NovoElemento<rpt::TppDBText>(this, cabecalho, 220, 48, 120);
    data->Data.DataField = "DATA";
    data->Data.DisplayFormat = "dd/mm/yyyy";
    const char* titulos[] = {"Produto", "Alocado", "Vendido", "Saldo para Venda"};
    for (int i = 0; i < 4; ++i) {
        auto* t = NovoElemento<rpt::TppLabel>(this, cabecalho, colunas[i], 90, i ? largura * 0.12 : colunas[1], 8, true);
        t->SetCaption(titulos[i]);
        if (i) t->Alignment = vcl::taRightJustify;
    }

    auto* detalhe = new rpt::TppDetailBand(this, &r);
    detalhe->Height = 16;
    NovoElemento<rpt::TppDBText>(this, detalhe, colunas[0], 0, colunas[1] - 4)->Data.DataField = "DESCRICAO_PRODUTO";
    const char* valores[] = {"ESTOQUE", "VENDIDOS", "DISPONIVEL"};
    for (int i = 0; i < 3; ++i) {
        auto* v = NovoElemento<rpt::TppDBText>(this, detalhe, colunas[i + 1], 0, largura * 0.12);
        v->Data.DataField = valores[i];
        v->Data.DisplayFormat = "#,0.000";
        v->Alignment = vcl::taRightJustify;
    }
    // Rows shaded grey and white in turn.
    detalhe->BeforePrint = [detalhe](rtl::TObject*) {
        detalhe->Color = detalhe->Color == vcl::TColor(0xDBDBDB) ? vcl::clWhite : vcl::TColor(0xDBDBDB);
    };

    auto* rodape = new rpt::TppFooterBand(this, &r);
    rodape->Height = 34;
    NovoElemento<rpt::TppLabel>(this, rodape, 0, 2, 200, 7)->SetCaption("QUIVELOR Software");
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(this, rodape, 0, 16, 200, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    emissao->Text = "Emissão: ";
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(this, rodape, largura * 0.45, 16, 120, 7);
    pagina->VarType = rpt::svPageNo;
    pagina->Text = "Pag.: ";
    NovoElemento<rpt::TppLabel>(this, rodape, largura * 0.65, 16, 50, 7)->SetCaption("Usuário:");
    NovoElemento<rpt::TppDBText>(this, rodape, largura * 0.65 + 50, 16, 150, 7)->Data.DataField = "USUARIO";

    rpt::TppImage* imagem = logo;
    r.BeforePrint = [imagem, detalhe](rtl::TObject*) {
        detalhe->Color = vcl::clWhite;
        foundation_detail::CarregaLogotipo(imagem);
    };
    return &r;
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    vFiltro_digitacao_pedido = rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO",
                                                                    "CODIGO_EMPRESA", "",
                                                                    rtl::Variant(lista.EmpresaSelecionada())));
    const rtl::TDateTime dia = rtl::DateOf(lista.Data->Date());
    try {
        if (vFiltro_digitacao_pedido == "R") {
            DBGrid1->SetDataSource(DS_ConsultaEstoqueR);
            Q_ConsultaEstoqueR->Close();
            Q_ConsultaEstoqueR->ParamByName("CODIGO_EMPRESA").SetAsFloat(lista.EmpresaSelecionada());
            Q_ConsultaEstoqueR->ParamByName("DATA").SetAsDateTime(dia);
            // A region typed in the list that is no number fails here.
            Q_ConsultaEstoqueR->ParamByName("REGIAO_VENDA").SetAsInteger(rtl::StrToInt(lista.RegVenda()));
            Q_ConsultaEstoqueR->Open();
        } else if (vFiltro_digitacao_pedido == "E") {
            DBGrid1->SetDataSource(DS_ConsultaEstoqueE);
            Q_ConsultaEstoqueE->Close();
            Q_ConsultaEstoqueE->ParamByName("CODIGO_EMPRESA").SetAsFloat(lista.EmpresaSelecionada());
            Q_ConsultaEstoqueE->ParamByName("DATA").SetAsDateTime(dia);
            Q_ConsultaEstoqueE->ParamByName("CODIGO_EQUIPE_VENDA").SetAsString(rtl::Trim(lista.EqpVenda()));
            Q_ConsultaEstoqueE->Open();
        }
    } catch (const rtl::Exception&) {
        vcl::Application->HandleException(this);
    }
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(rtl::TObject*) {
    rpt::TppReport* r = vFiltro_digitacao_pedido == "R"   ? ppRelatorioRegiao
                        : vFiltro_digitacao_pedido == "E" ? ppRelatorioEquipe
                                                          : nullptr;
    if (!r) return;
    r->DeviceType = "Screen";
    U_Preview::MostraRelatorio(this, r);
}
