#include "billing/detail/OrdemCarregamento.h"

#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "vcl/Builder.h"

namespace billing_detail {

namespace {

rpt::TppLabel* RotuloOrdem(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double w, const char* texto,
                      int tamanho = 8) {
    return rpt::NovoRotulo(dono, banda, l, t, w, texto, tamanho);
}

rpt::TppDBText* CampoOrdem(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double w, const char* campo,
                      const char* formato = "") {
    return rpt::NovoCampo(dono, banda, l, t, w, campo, formato);
}

// A caption followed by its field on one line; the field.
rpt::TppDBText* ParOrdem(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double wRotulo, double wCampo,
                         const char* rotulo, const char* campo) {
    RotuloOrdem(dono, banda, l, t, wRotulo, rotulo);
    return CampoOrdem(dono, banda, l + wRotulo, t, wCampo, campo);
}

void LinhaOrdem(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double w) {
    auto* linha = new rpt::TppLine(dono);
    linha->SetBand(banda);
    linha->Left = l;
    linha->Top = t;
    linha->Width = w;
    linha->Height = 1;
    linha->Position = rpt::lpTop;
}

}  // namespace

OrdemCarregamento CriaOrdemCarregamento(rtl::TComponent* dono) {
    OrdemCarregamento o;
    o.Consulta = vcl::Make<db::TQuery>(dono, "Q_Ordem_Carregamento");
    o.Consulta->SetDatabaseName("Data_Base");
    for (const char* l : {
             "SELECT /*PRG# 4405*/ EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.CGC CNPJ_EMPRESA,",
             "       EMP.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA, EMP.FONE FONE_EMPRESA, EMP.FAX FAX_EMPRESA,",
             "       EMP.ENDERECO || DECODE(EMP.NUMERO, NULL, NULL, ', ' || EMP.NUMERO) ENDERECO_EMPRESA,",
             "       EMP.CEP CEP_EMPRESA, EMP.CIDADE CIDADE_EMPRESA, EMP.UF UF_EMPRESA,",
             "       R.SEQUENCIAL_ROMANEIO, R.DATA_SAIDA DATA_SAIDA_ROMANEIO, R.PLACA_VEICULO,",
             "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EC.FONE FONE_CLIENTE, C.CGC CNPJ_CLIENTE,",
             "       C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,",
             // The invoice's rural property, else the customer's own address.
             "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL,",
             "              C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO),",
             "              PR.ENDERECO || DECODE(PR.NUMERO, NULL, NULL, ', ' || PR.NUMERO)) ENDERECO_PROPRIEDADE,",
             "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.CEP, PR.CEP) CEP_PROPRIEDADE,",
             "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.CIDADE, PR.CIDADE) CIDADE_PROPRIEDADE,",
             "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.UF, PR.UF) UF_PROPRIEDADE,",
             "       PR.COMPLEMENTO ITINERARIO,",
             "       T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,",
             "       ET.ENDERECO || DECODE(ET.NUMERO, NULL, NULL, ', ' || ET.NUMERO) ENDERECO_TRANSPORTADORA,",
             "       ET.CIDADE CIDADE_TRANSPORTADORA, ET.UF UF_TRANSPORTADORA,",
             "       R.CODIGO_MOTORISTA, NVL(MOT.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA,",
             "       EM.CPF_CNPJ CPF_MOTORISTA,",
             "       N.NOTA_SAIDA,",
             "       P.DESCRICAO DESCRICAO_PRODUTO, P.CODIGO_UNIDADE_MEDIDA DESCRICAO_UNIDADE, I.QUANTIDADE,",
             // A box of the product holds QUANTIDADE_CAIXA single units; without a
             // box quantity the quantity stands as it is.
             "       DECODE(NVL(P.QUANTIDADE_CAIXA, 0), 0, I.QUANTIDADE,",
             "              DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / P.QUANTIDADE_CAIXA,",
             "                     I.QUANTIDADE * P.QUANTIDADE_CAIXA)) QUANTIDADE_CONVERTIDA,",
             "       EMB.DESCRICAO EMBALAGEM,",
             "       EMP.CIDADE || ', ' || TO_CHAR(R.DATA_SAIDA, 'DD') || ' de ' ||",
             "       DECODE(TO_CHAR(R.DATA_SAIDA, 'MM'), '01', 'Janeiro', '02', 'Fevereiro', '03', 'Março',",
             "              '04', 'Abril', '05', 'Maio', '06', 'Junho', '07', 'Julho', '08', 'Agosto',",
             "              '09', 'Setembro', '10', 'Outubro', '11', 'Novembro', '12', 'Dezembro') ||",
             "       ' de ' || TO_CHAR(R.DATA_SAIDA, 'YYYY') DATA_EXTENSO,",
             // the line's own order item; an invoice made by hand keeps none,
             // and its line takes the order's first item of the product
             "       SUBSTR(KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(",
             "                NVL(I.SEQUENCIAL_ITEM_PEDIDO,",
             "                    (SELECT MIN(IP.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO IP",
             "                      WHERE IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "                        AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)),",
             "                P.CODIGO_MATERIAL), 1, 50) VOLUMES",
             "  FROM KORVA_MAT.NOTA_SAIDA N",
             " INNER JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
             " INNER JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             " INNER JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO",
             " INNER JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
             // the invoice's own customer: a distributed load bills the trader's
             // order to each receiving customer
             "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
             "  LEFT JOIN KORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE",
             "  LEFT JOIN KORVA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL",
             // The invoice's carrier; an invoice billed without one goes with its loading list's.
             "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T",
             "         ON T.SEQUENCIAL_TRANSPORTADORA = NVL(N.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA)",
             "  LEFT JOIN KORVA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE",
             "  LEFT JOIN KORVA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
             "  LEFT JOIN KORVA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = MOT.ID_ENTIDADE",
             "  LEFT JOIN KORVA_VEN.EMBALAGEM EMB ON EMB.ID_EMBALAGEM = P.ID_EMBALAGEM",
             " WHERE N.sequencial_nota_saida         in ( select numero from korva.clausula_in where chave = 0)",
             " ORDER BY R.SEQUENCIAL_ROMANEIO, N.NOTA_SAIDA, P.DESCRICAO",
         })
        o.Consulta->SQL().Add(l);
    o.Fonte = vcl::Make<db::TDataSource>(dono, "DS_Ordem_Carregamento");
    o.Fonte->SetDataSet(o.Consulta);
    o.Pipeline = vcl::Make<rpt::TppBDEPipeline>(dono, "ppDB_Ordem_Carregamento");
    o.Pipeline->SetDataSource(o.Fonte);

    auto& r = *(o.Relatorio = vcl::Make<rpt::TppReport>(dono, "RP_Ordem_Carregamento"));
    r.DataPipeline = o.Pipeline;
    r.DeviceType = "Screen";
    r.Page.PaperWidth = rpt::MmToUnits(210);  // A4
    r.Page.PaperHeight = rpt::MmToUnits(297);
    r.Page.SetMargins(rpt::MmToUnits(8));
    const double w = r.Page.PrintableWidth();
    const double meio = w / 2;

    auto* cabecalho = new rpt::TppHeaderBand(dono, &r);
    cabecalho->Height = 140;
    o.Logotipo = new rpt::TppImage(dono);
    o.Logotipo->SetName("ppImage1");
    o.Logotipo->SetBand(cabecalho);
    o.Logotipo->Width = 120;
    o.Logotipo->Height = 70;
    o.Logotipo->Stretch = true;
    o.Logotipo->MaintainAspectRatio = true;
    // A caption's box is its bold text's width and a little room before its
    // value; the title's is as tall as its size.
    RotuloOrdem(dono, cabecalho, 130, 0, w - 330, "Ordem de Entrega", 14)->Height = 24;
    RotuloOrdem(dono, cabecalho, w - 200, 0, 40, "Nº", 10);
    CampoOrdem(dono, cabecalho, w - 160, 2, 160, "SEQUENCIAL_ROMANEIO", "#,0;-#,0")->Font.SetSize(10);
    RotuloOrdem(dono, cabecalho, w - 200, 20, 40, "Data");
    CampoOrdem(dono, cabecalho, w - 160, 20, 160, "DATA_SAIDA_ROMANEIO", "dd/mm/yyyy");
    rpt::NovoElemento<rpt::TppDBText>(dono, cabecalho, 130, 30, w - 130, 10, true)->Data.DataField = "RAZAO_SOCIAL_EMPRESA";
    ParOrdem(dono, cabecalho, 130, 50, 52, 168, "CNPJ:", "CNPJ_EMPRESA");
    ParOrdem(dono, cabecalho, 380, 50, 66, w - 446, "Insc.Est.:", "INSCRICAO_EMPRESA");
    ParOrdem(dono, cabecalho, 130, 66, 52, 168, "Fone:", "FONE_EMPRESA");
    ParOrdem(dono, cabecalho, 380, 66, 66, w - 446, "Fax:", "FAX_EMPRESA");
    ParOrdem(dono, cabecalho, 130, 82, 52, 408, "End.:", "ENDERECO_EMPRESA");
    ParOrdem(dono, cabecalho, 590, 82, 34, w - 624, "Cep:", "CEP_EMPRESA");
    ParOrdem(dono, cabecalho, 130, 98, 52, 408, "Cidade:", "CIDADE_EMPRESA");
    ParOrdem(dono, cabecalho, 590, 98, 34, w - 624, "UF:", "UF_EMPRESA");
    LinhaOrdem(dono, cabecalho, 0, 124, w);

    auto* detalhe = new rpt::TppDetailBand(dono, &r);
    detalhe->Height = 16;
    const double colunas[] = {0, 70, 385, 450, 540};
    CampoOrdem(dono, detalhe, colunas[0], 0, colunas[1] - 5, "NOTA_SAIDA");
    CampoOrdem(dono, detalhe, colunas[1], 0, colunas[2] - colunas[1] - 5, "DESCRICAO_PRODUTO");
    CampoOrdem(dono, detalhe, colunas[2], 0, colunas[3] - colunas[2] - 5, "DESCRICAO_UNIDADE");
    auto* quantidade = CampoOrdem(dono, detalhe, colunas[3], 0, colunas[4] - colunas[3] - 10, "QUANTIDADE", "#,0;-#,0");
    quantidade->Alignment = vcl::taRightJustify;
    // The box numbers run on below in the last column, the row growing with them.
    auto* volumes = rpt::NovoElemento<rpt::TppDBMemo>(dono, detalhe, colunas[4], 0, w - colunas[4]);
    volumes->Data.DataField = "VOLUMES";
    volumes->Height = detalhe->Height;

    // One loading list to a page: the page header shows its number.
    auto* grupo = new rpt::TppGroup(dono);
    grupo->SetReport(&r);
    grupo->BreakName = "SEQUENCIAL_ROMANEIO";
    grupo->DataPipeline = o.Pipeline;
    grupo->NewPage = true;
    auto* topo = grupo->HeaderBand = new rpt::TppGroupHeaderBand(dono, &r);
    topo->Height = 166;
    // A long name prints smaller beside the phone rather than cut.
    ParOrdem(dono, topo, 0, 4, 70, meio - 70, "Cliente:", "RAZAO_SOCIAL_CLIENTE")->ShrinkToHeight =
        rpt::TTextElement::kMenorAlturaDireita;
    ParOrdem(dono, topo, meio + 10, 4, 40, meio - 50, "Fone:", "FONE_CLIENTE");
    ParOrdem(dono, topo, 0, 20, 70, meio - 70, "Endereço:", "ENDERECO_PROPRIEDADE");
    ParOrdem(dono, topo, meio + 10, 20, 52, 200, "Cidade:", "CIDADE_PROPRIEDADE");
    ParOrdem(dono, topo, w - 80, 20, 25, 55, "UF:", "UF_PROPRIEDADE");
    ParOrdem(dono, topo, 0, 36, 35, 120, "Cep:", "CEP_PROPRIEDADE");
    ParOrdem(dono, topo, 170, 36, 40, 160, "CNPJ:", "CNPJ_CLIENTE");
    ParOrdem(dono, topo, meio + 10, 36, 66, meio - 76, "Insc.Est.:", "INSCRICAO_CLIENTE");
    // The carrier's name and its address (street and number) each take a
    // line of their own: beside each other a road's name and its "KM" were
    // cut off.
    ParOrdem(dono, topo, 0, 56, 96, w - 96, "Transportador:", "RAZAO_SOCIAL_TRANSPORTADORA");
    CampoOrdem(dono, topo, 96, 72, w - 96 - 230, "ENDERECO_TRANSPORTADORA");
    CampoOrdem(dono, topo, w - 225, 72, 185, "CIDADE_TRANSPORTADORA");
    CampoOrdem(dono, topo, w - 35, 72, 35, "UF_TRANSPORTADORA");
    ParOrdem(dono, topo, 0, 88, 70, meio - 70, "Motorista:", "NOME_MOTORISTA");
    ParOrdem(dono, topo, meio + 10, 88, 34, 136, "CPF:", "CPF_MOTORISTA");
    ParOrdem(dono, topo, w - 140, 88, 44, 96, "Placa:", "PLACA_VEICULO");
    ParOrdem(dono, topo, 0, 104, 70, w - 70, "Itinerário:", "ITINERARIO");
    LinhaOrdem(dono, topo, 0, 128, w);
    const char* titulos[] = {"Nota", "Produto", "Unidade", "Quantidade", "Volumes"};
    for (int i = 0; i < 5; ++i) {
        auto* t = RotuloOrdem(dono, topo, colunas[i], 134, (i < 4 ? colunas[i + 1] - colunas[i] : w - colunas[i]) - 10,
                         titulos[i]);
        if (i == 3) t->Alignment = vcl::taRightJustify;
    }
    LinhaOrdem(dono, topo, 0, 152, w);

    auto* rodape = grupo->FooterBand = new rpt::TppGroupFooterBand(dono, &r);
    rodape->Height = 190;
    LinhaOrdem(dono, rodape, 0, 4, w);
    auto* declaracao = rpt::NovoElemento<rpt::TppMemo>(dono, rodape, 0, 14, w, 9);
    declaracao->Lines.Add(
        "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de "
        "uso.");
    declaracao->WordWrap = true;
    declaracao->Height = 30;
    CampoOrdem(dono, rodape, 0, 56, w, "DATA_EXTENSO")->Font.SetSize(9);
    const double assinatura = meio - 40;
    LinhaOrdem(dono, rodape, 0, 120, assinatura);
    LinhaOrdem(dono, rodape, meio + 40, 120, assinatura);
    RotuloOrdem(dono, rodape, 0, 124, assinatura, "Responsável pela Entrega");
    CampoOrdem(dono, rodape, 0, 140, assinatura, "RAZAO_SOCIAL_EMPRESA");
    CampoOrdem(dono, rodape, 0, 156, assinatura, "CNPJ_EMPRESA");
    CampoOrdem(dono, rodape, meio + 40, 124, assinatura, "RAZAO_SOCIAL_CLIENTE");
    CampoOrdem(dono, rodape, meio + 40, 140, assinatura, "CNPJ_CLIENTE");
    return o;
}

void CarregaLogotipoOrdem(rpt::TppImage* Logotipo) {
    if (!Logotipo || !Logotipo->Visible || Logotipo->Tag != 0) return;
    Logotipo->Tag = 1;
    try {
        if (auto logo = U_KORVA::RetornaLogotipo()) Logotipo->Picture = *logo;
    } catch (...) {
        Logotipo->Picture = vcl::TPicture();  // printed without the logo
    }
}

}  // namespace billing_detail
