// The papers of a freight run both managers print: the fuelling orders of
// the trips of the ticked CT-e, and the freight letter of a subcontracted
// CT-e with its reprint road (the second-copy right, the draft option and
// the record of every emission that counts).
#include <string>
#include <tuple>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

namespace {

db::TDataSource* FonteDaConsulta(rtl::TComponent* dono, const char* nome, db::TQuery* q) {
    auto* ds = Make<db::TDataSource>(dono, nome).Get();
    ds->SetDataSet(q);
    return ds;
}

// The party the CT-e names as its service taker, by tomador_papel (0 the
// sender, 1 the expeditor, 2 the receiver, 3 the recipient, 4 another taker):
// its column `coluna` ("RAZAO_SOCIAL", "CEP", ...).
std::string DoTomador(const std::string& coluna) {
    std::string r = "DECODE(C.TOMADOR_PAPEL";
    int papel = 0;
    for (const char* parte : {"REMETENTE_", "EXPEDIDOR_", "RECEBEDOR_", "DESTINATARIO_", "TOMADOR_"})
        r += ", " + std::to_string(papel++) + ", C." + parte + coluna;
    return r + ")";
}

// One of the trip's four vehicles (`n` 1 to 4), its columns and its joins:
// its code, its make or, without one, its description cut to 30 characters,
// its plate and the plate's state.
void Veiculo(int n, std::string& colunas, std::string& juncoes) {
    const std::string eq = "EQ" + std::to_string(n), ma = "MA" + std::to_string(n),
                      sufixo = n == 1 ? "" : std::to_string(n);
    colunas += "       " + eq + ".CODIGO_EQUIPAMENTO CODIGO_VEICULO" + sufixo + ", NVL(" + ma + ".DESCRICAO, SUBSTR(" +
               eq + ".DESCRICAO, 1, 30)) MARCA_VEICULO" + sufixo + ",\n       " + eq + ".NUMERO_PLACA PLACA_VEICULO" +
               sufixo + ", " + eq + ".UF_PLACA UF_PLACA_VEICULO" + sufixo + ",\n";
    juncoes += "  LEFT JOIN KORVA_FRO.EQUIPAMENTO " + eq + " ON " + eq + ".CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO" +
               sufixo + "\n  LEFT JOIN KORVA_FRO.MARCA " + ma + " ON " + ma + ".CODIGO_MARCA = " + eq + ".CODIGO_MARCA\n";
}

// The columns of a freight letter; `chave` is the key list of the CT-e whose
// letters are read (6 first prints, 5 printed before). Letters of a
// subcontractor that is one of the companies (its own fleet) are left out.
// The driver is the trip's first; the CT-e's invoices are listed by number,
// or by the number in the NF-e key. The subcontracting figures are those of
// the CT-e's trip order (its first, when it carries several outbound notes);
// the balance due is the subcontracted total less the withholdings, the
// advance, the toll and the insurance (other discounts are only shown).
// The taker comes with the issuer's data; the line of each under "CEP" joins
// the postal code, the town and the number.
std::string SqlCartaFrete(int chave) {
    std::string tomador =
        "       " + DoTomador("RAZAO_SOCIAL") + " TOMADOR_NOME, " + DoTomador("FANTASIA") + " TOMADOR_FANTASIA,\n"
        "       KORVA.FORMATA_CNPJ(" + DoTomador("CPF_CNPJ") + ") TOMADOR_CNPJ, " + DoTomador("IE") + " TOMADOR_IE,\n"
        "       " + DoTomador("LOGRADOURO") + " TOMADOR_LOGRADOURO, " + DoTomador("NUMERO") + " TOMADOR_NUMERO,\n"
        "       " + DoTomador("LOGRADOURO") + " || ' - ' || " + DoTomador("NUMERO") + " TOMADOR_LOGRADOURO_COMPLETO,\n"
        "       " + DoTomador("CEP") + " TOMADOR_CEP, " + DoTomador("MUNICIPIO") + " TOMADOR_MUNICIPIO, " +
        DoTomador("UF") + " TOMADOR_UF,\n"
        "       " + DoTomador("CEP") + " || ' - ' || " + DoTomador("MUNICIPIO") + " || ' - ' || " + DoTomador("NUMERO") +
        " TOMADOR_CEP_COMPLETO,\n"
        "       " + DoTomador("MUNICIPIO") + " || ' - ' || " + DoTomador("UF") + " TOMADOR_CIDADE,\n";
    std::string veiculos, juncoes;
    for (int n = 1; n <= 4; ++n) Veiculo(n, veiculos, juncoes);
    return std::string(
               "SELECT CF.SEQUENCIAL_CARTA_FRETE, C.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO,\n"
               "       TO_NUMBER(C.SERIE || C.NUMERO_DOCUMENTO) NUMERO_CARTA_FRETE,\n"
               "       CF.DATA_EMISSAO, C.ID_CTE_VIAGEM, C.CIOT REGISTRO_CIOT,\n"
               "       NVL(VP.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO, NVL(VP.VALOR_SEGURO, 0) VALOR_SEGURO,\n"
               "       NVL(VP.VALOR_PEDAGIO, 0) VALOR_PEDAGIO, NVL(VP.VALOR_INSS, 0) VALOR_INSS,\n"
               "       NVL(VP.VALOR_SISTSENAT, 0) VALOR_SISTSENAT, NVL(VP.VALOR_IRRF, 0) VALOR_IRRF,\n"
               "       NVL(VP.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,\n"
               "       NVL(VP.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS, VP.VALOR_COMBINADO, VP.QUANTIDADE_ENTREGUE,\n"
               "       VP.PERCENTUAL_TOLERANCIA, VP.TIPO_TOLERANCIA,\n"
               "       NVL(VP.TOTAL_SUBCONTRATACAO, 0) - NVL(VP.VALOR_INSS, 0) - NVL(VP.VALOR_SISTSENAT, 0) -\n"
               "       NVL(VP.SUBCONTRATADO_ADIANTAMENTO, 0) - NVL(VP.VALOR_PEDAGIO, 0) - NVL(VP.VALOR_IRRF, 0) -\n"
               "       NVL(VP.VALOR_SEGURO, 0) SALDO_RECEBER,\n"
               "       (SELECT MAX(F.NOME) FROM KORVA_RH.FUNCIONARIO F\n"
               "         WHERE UPPER(F.USERNAME) = UPPER(TRIM(USER))) FUNCINARIO,\n"
               "       C.EMITENTE_ID_ENTIDADE, C.EMITENTE_RAZAO_SOCIAL, EE.FANTASIA EMITENTE_FANTASIA,\n"
               "       KORVA.FORMATA_CNPJ(C.EMITENTE_CNPJ) EMITENTE_CNPJ, EE.INSCRICAO_ESTADUAL EMITENTE_INSCRICAO_ESTADUAL,\n"
               "       EE.ENDERECO EMITENTE_LOGRADOURO, EE.NUMERO EMITENTE_NUMERO,\n"
               "       EE.ENDERECO || ' - ' || EE.NUMERO EMITENTE_LOGRADOURO_COMPLETO,\n"
               "       EE.CEP EMITENTE_CEP, C.EMITENTE_MUNICIPIO, C.EMITENTE_UF,\n"
               "       EE.CEP || ' - ' || C.EMITENTE_MUNICIPIO || ' - ' || EE.NUMERO EMITENTE_CEP_COMPLETO,\n") +
           tomador +
           "       NVL(VM.NOME, C.MOTORISTA_NOME) MOTORISTA_NOME,\n"
           "       KORVA.FORMATA_CNPJ(NVL(VM.CPF, C.MOTORISTA_CPF)) MOTORISTA_CPF,\n"
           "       V.ID_SUBCONTRATADO SUBCONTRATADO_ID_ENTIDADE, NVL(SE.NOME, V.SUBCONTRATADO) SUBCONTRATADO_NOME,\n"
           "       KORVA.FORMATA_CNPJ(SE.CPF_CNPJ) SUBCONTRATADO_CPF_CNPJ,\n"
           "       SE.CIDADE || ' - ' || SE.UF SUBCONTRATADO_CIDADE, SE.ENDERECO SUBCONTRATADO_ENDERECO,\n"
           "       SE.FONE SUBCONTRATADO_FONE, SE.RG_INSCRICAO SUBCONTRATADO_RG,\n"
           "       C.EXPEDIDOR_RAZAO_SOCIAL || ' - ' || C.EXPEDIDOR_LOGRADOURO EXPEDIDOR,\n"
           "       C.RECEBEDOR_RAZAO_SOCIAL || ' - ' || C.RECEBEDOR_LOGRADOURO RECEBEDOR,\n"
           "       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA, C.OBSERVACOES_GERAIS OBSERVACOES,\n"
           "       C.VALOR_PREST_SERVICO_TOTAL VALOR_SERVICO,\n" +
           veiculos +
           "       (SELECT WM_CONCAT(NVL(TO_CHAR(D.NUMERO_DOCUMENTO), SUBSTR(D.CHAVE_ACESSO, 26, 9)))\n"
           "          FROM KORVA_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = C.ID_CTE) NOTAS_FISCAIS\n"
           "  FROM KORVA_FIS.CTE_CARTA_FRETE CF\n"
           "  JOIN KORVA_FIS.CTE C ON C.ID_CTE = CF.ID_CTE\n"
           "  LEFT JOIN KORVA_VEN.ENTIDADE EE ON EE.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE\n"
           "  LEFT JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = C.ID_CTE_VIAGEM\n"
           "  LEFT JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
           "         ON VP.ID_CTE = C.ID_CTE\n"
           "        AND VP.SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(P.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO P\n"
           "                                         WHERE P.ID_CTE = C.ID_CTE)\n"
           "  LEFT JOIN KORVA_VEN.ENTIDADE SE ON SE.ID_ENTIDADE = V.ID_SUBCONTRATADO\n"
           "  LEFT JOIN KORVA_FIS.CTE_VIAGEM_MOTORISTA VM\n"
           "         ON VM.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M.ID_CTE_VIAGEM_MOTORISTA)\n"
           "                                            FROM KORVA_FIS.CTE_VIAGEM_MOTORISTA M\n"
           "                                           WHERE M.ID_CTE_VIAGEM = C.ID_CTE_VIAGEM)\n" +
           juncoes +
           " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
           "   AND C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " +
           std::to_string(chave) +
           ")\n"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA EM\n"
           "                    WHERE KORVA.SO_NUMERO(EM.CGC) = KORVA.SO_NUMERO(SE.CPF_CNPJ))\n"
           " ORDER BY C.NUMERO_DOCUMENTO";
}

// The reprint question: Yes or No with the draft box, ticked at first.
class TF_ReimpressaoCartaFrete : public vcl::TForm {
    VCL_CLASS(TF_ReimpressaoCartaFrete, vcl::TForm)
public:
    TF_ReimpressaoCartaFrete(rtl::TComponent* dono, const std::string& texto) : vcl::TForm(dono) {
        using namespace vcl;
        SetName("F_ReimpressaoCartaFrete");
        SetCaption("Reimpressão de Carta frete");
        Position = poScreenCenter;
        ClientWidth = 420;
        Height = 150;
        Make<TLabel>(this, this, "lblMensagem").Caption(texto).Bounds(8, 8, 404, 56);
        cbRascunho = Make<TCheckBox>(this, this, "cbRascunho").Caption("Modo Rascunho.").Bounds(8, 100, 300, 17);
        cbRascunho->SetChecked(true);
        auto* sim = Make<TButton>(this, this, "btnSim").Caption("Sim").Bounds(250, 68, 75, 25).Get();
        auto* nao = Make<TButton>(this, this, "btnNao").Caption("Não").Bounds(335, 68, 75, 25).Get();
        sim->OnClick = [this](rtl::TObject*) { SetModalResult(mrYes); };
        nao->OnClick = [this](rtl::TObject*) { SetModalResult(mrNo); };
    }
    vcl::TCheckBox* cbRascunho = nullptr;
};

void AvisaImpressao(const char* texto) { vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}); }

}  // namespace

void TF_eDoc_Base::CriaRelatoriosViagem() {
    // ---- the fuelling orders ------------------------------------------------------------
    Q_CTE_Viagem_Abastecimento = ConsultaDaTela("Q_CTE_Viagem_Abastecimento",
        {"SELECT X.*,",
         "       'CNPJ: ' || KORVA.FORMATA_CNPJ(X.CNPJ_EMITENTE) || ' ' || 'Insc. Estadual: ' ||",
         "       KORVA.FORMATA_RG_INSCRICAO(X.INSCRICAO_EMITENTE, X.TIPO_EMITENTE, X.UF_EMITENTE) P_CNPJ_INSCRICAO_EMITENTE,",
         "       X.LOGRADOURO_EMITENTE || DECODE(X.NUMERO_EMITENTE, NULL, NULL, ', ' || X.NUMERO_EMITENTE) ||",
         "       ', ' || X.BAIRRO_EMITENTE || ', ' || X.CIDADE_EMITENTE || ' - ' || X.UF_EMITENTE || '.' P_ENDERECO_EMITENTE,",
         "       'Fone: ' || X.FONE_EMITENTE P_FONE_EMITENTE,",
         "       X.CIDADE_FORNECEDOR || ' - ' || X.UF_FORNECEDOR CIDADE_UF_FORNECEDOR,",
         "       MOD(ROW_NUMBER() OVER (ORDER BY X.CODIGO_ORDEM_ABASTECIMENTO), 2) PAG_PAR_IMPAR,",
         "       'CPF: ' || X.CPF_MOTORISTA DESC_CPF_MOTORISTA, 'Motorista: ' || X.NOME_MOTORISTA DESC_NOME_MOTORISTA,",
         "       SYSDATE DATA",
         "  FROM (SELECT DISTINCT E.NOME RAZAO_SOCIAL_EMITENTE, E.CPF_CNPJ CNPJ_EMITENTE,",
         "               E.INSCRICAO_ESTADUAL INSCRICAO_EMITENTE, E.ENDERECO LOGRADOURO_EMITENTE,",
         "               E.NUMERO NUMERO_EMITENTE, E.BAIRRO BAIRRO_EMITENTE, E.CIDADE CIDADE_EMITENTE,",
         "               E.UF UF_EMITENTE, E.FONE FONE_EMITENTE, E.TIPO_ENTIDADE TIPO_EMITENTE,",
         "               F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CIDADE CIDADE_FORNECEDOR, F.UF UF_FORNECEDOR,",
         "               EQ.NUMERO_PLACA,",
         "               M.NOME NOME_MOTORISTA, KORVA.FORMATA_CNPJ(M.CPF) CPF_MOTORISTA,",
         "               A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM_ABASTECIMENTO,",
         "               DECODE(A.COMPLETAR_TANQUE, 1, 'COMPLETAR O TANQUE', A.QUANTIDADE || ' LITROS') QUANTIDADE,",
         "               MC.NOME DESCRICAO_COMBUSTIVEL, G.NOME NOME_GERENTE",
         "          FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A",
         "          JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM",
         "          LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = V.ID_EMITENTE",
         "          LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR",
         "          LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO",
         "          LEFT JOIN KORVA_MAT.MATERIAL MC ON MC.CODIGO_MATERIAL = EQ.CODIGO_MATERIAL_COMBUSTIVEL",
         "          LEFT JOIN KORVA_FIS.CTE_VIAGEM_MOTORISTA M",
         "                 ON M.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA)",
         "                                                   FROM KORVA_FIS.CTE_VIAGEM_MOTORISTA M2",
         "                                                  WHERE M2.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)",
         "          LEFT JOIN KORVA_RH.FUNCIONARIO G ON G.CODIGO_FUNCIONARIO = A.CODIGO_FUNCIONARIO_GERENTE",
         "         WHERE A.ID_CTE_VIAGEM IN",
         "               (SELECT VP.ID_CTE_VIAGEM FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP, KORVA_FIS.CTE C",
         "                  LEFT JOIN KORVA_FIS.CATEGORIA_CTE G ON G.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE",
         "                 WHERE C.ID_CTE = VP.ID_CTE AND NVL(G.DOCUMENTO_MANUAL, 0) = 0",
         "                   AND C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5))",
         "           AND A.DATA_CANCELAMENTO IS NULL AND A.USUARIO_CANCELAMENTO IS NULL",
         "           AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL) X",
         " ORDER BY X.CODIGO_ORDEM_ABASTECIMENTO"});
    auto* pipe = Make<rpt::TppBDEPipeline>(this, "ppDB_ppRViagemAbastecimento").Get();
    pipe->SetDataSource(FonteDaConsulta(this, "DS_CTE_Viagem_Abastecimento", Q_CTE_Viagem_Abastecimento));
    ppRViagemAbastecimento = relatorioA4("ppRViagemAbastecimento", pipe);
    const double largura = ppRViagemAbastecimento->Page.PrintableWidth();
    ppDetailBand12 = new rpt::TppDetailBand(this, ppRViagemAbastecimento);
    ppDetailBand12->Height = 250;
    ppImage1 = new rpt::TppImage(this);
    ppImage1->SetBand(ppDetailBand12);
    ppImage1->Width = 80;
    ppImage1->Height = 40;
    ppImage1->Stretch = true;
    rpt::TBand* b = ppDetailBand12;
    // The title and the order's code on the right, as wide and tall as they
    // print; the issuer's lines run up to them and print smaller rather than cut.
    const double titulo = 215;
    const double emitente = largura - titulo - 95;
    auto* razaoEmitente = rpt::NovoCampo(this, b, 90, 0, emitente, "RAZAO_SOCIAL_EMITENTE", "", 10);
    razaoEmitente->Font.Style = {vcl::fsBold};
    for (rpt::TppDBText* linha : {razaoEmitente, rpt::NovoCampo(this, b, 90, 14, emitente, "P_CNPJ_INSCRICAO_EMITENTE"),
                                  rpt::NovoCampo(this, b, 90, 26, emitente, "P_ENDERECO_EMITENTE")})
        linha->ShrinkToHeight = rpt::TTextElement::kMenorAlturaDireita;
    rpt::NovoCampo(this, b, 90, 38, 200, "P_FONE_EMITENTE");
    rpt::NovoRotulo(this, b, largura - titulo, 0, titulo, "ORDEM DE ABASTECIMENTO", 10);
    auto* codigo = rpt::NovoCampo(this, b, largura - titulo, 16, titulo, "CODIGO_ORDEM_ABASTECIMENTO", "", 12);
    codigo->Font.Style = {vcl::fsBold};
    codigo->Height = 20;
    double y = 60;
    for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"DATA:", "DATA"},
             {"POSTO:", "RAZAO_SOCIAL_FORNECEDOR"},
             {"LOCAL:", "CIDADE_UF_FORNECEDOR"},
             {"PLACAS:", "NUMERO_PLACA"},
             {"MOTORISTA:", "NOME_MOTORISTA"},
             {"CPF:", "CPF_MOTORISTA"},
             {"QUANTIDADE:", "QUANTIDADE"},
             {"COMBUSTÍVEL:", "DESCRICAO_COMBUSTIVEL"}}) {
        rpt::NovoRotulo(this, b, 0, y, 100, rotulo);
        rpt::NovoCampo(this, b, 105, y, largura - 105, campo, rtl::SameText(campo, "DATA") ? "dd/mm/yyyy hh:nn" : "");
        y += 14;
    }
    rpt::NovoRotulo(this, b, 0, y + 4, 90, "Observação:");
    rpt::NovoCampo(this, b, largura - 250, y + 40, 250, "NOME_GERENTE")->Alignment = vcl::taCenter;
    ppLinhaDivisoria = new rpt::TppLine(this);
    ppLinhaDivisoria->SetBand(b);
    ppLinhaDivisoria->Left = 0;
    ppLinhaDivisoria->Top = 240;
    ppLinhaDivisoria->Width = largura;
    ppLinhaDivisoria->Height = 1;
    ppRViagemAbastecimento->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppRViagemAbastecimentoBeforePrint);
    ppDetailBand12->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppDetailBand12BeforePrint);

    // ---- the freight letter ------------------------------------------------------------
    Q_CartaFrete = ConsultaDaTela("Q_CartaFrete", {});
    Q_CartaFrete->SQL().SetText(SqlCartaFrete(6));
    Q_CartaFreteImpressa = ConsultaDaTela("Q_CartaFreteImpressa", {});
    Q_CartaFreteImpressa->SQL().SetText(SqlCartaFrete(5));
    DS_CartaFrete = FonteDaConsulta(this, "DS_CartaFrete", Q_CartaFrete);
    dsCartaFreteImpressa = FonteDaConsulta(this, "dsCartaFreteImpressa", Q_CartaFreteImpressa);
    qryImpressaocartaFrete = ConsultaDaTela("qryImpressaocartaFrete",
        {"SELECT E.ID_CTE_CARTA_FRETE_EMISSAO, E.ID_CTE_CARTA_FRETE, E.USUARIO, E.DATA",
         "  FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO E", " WHERE E.ID_CTE_CARTA_FRETE = :sequencial_carta_frete"});
    qryImpressaocartaFrete->SetCachedUpdates(true);
    auto* upd = Make<db::TUpdateSQL>(this, "UPD_ImpressaocartaFrete").Get();
    upd->InsertSQL().Add(
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)");
    upd->InsertSQL().Add("VALUES (:ID_CTE_CARTA_FRETE_EMISSAO, :ID_CTE_CARTA_FRETE, :USUARIO, :DATA)");
    qryImpressaocartaFrete->SetUpdateObject(upd);
    qryImpressaocartaFrete->AfterInsert = rtl::Bind(this, &TF_eDoc_Base::qryImpressaocartaFreteAfterInsert);
    qryImpressaocartaFrete->AfterPost = rtl::Bind(this, &TF_eDoc_Base::qryImpressaocartaFreteAfterPost);

    auto* pipeCarta = Make<rpt::TppBDEPipeline>(this, "ppBDECartaFrete").Get();
    pipeCarta->SetDataSource(DS_CartaFrete);
    ppBDECartaFrete = pipeCarta;
    ppCartaFrete = relatorioA4("ppCartaFrete", pipeCarta);
    // Three copies of the letter on one page, each with its logo, issuer
    // block, warning text and "Sem Valor" stamp.
    auto* carta = new rpt::TppDetailBand(this, ppCartaFrete);
    const double altura = (ppCartaFrete->Page.Height() - ppCartaFrete->Page.MarginTop - ppCartaFrete->Page.MarginBottom) / 3;
    carta->Height = altura * 3 - 1;
    // The texts and the header follow each letter, not the first one of the run.
    carta->BeforePrint = rtl::Bind(this, &TF_eDoc_Base::ppCartaFreteBeforePrint);
    rpt::TppImage** logos[] = {&ppLogoEmpresa, &ppLogoEmpresa1, &ppLogoEmpresa2};
    rpt::TppMemo** memos[] = {&ppMemo1, &ppMemo2, &ppMemo3};
    rpt::TppLabel** carimbos[] = {&pplblSemValor1, &pplblSemValor2, &pplblSemValor3};
    for (int via = 0; via < 3; ++via) {
        const double topo = via * altura;
        auto* logo = new rpt::TppImage(this);
        logo->SetBand(carta);
        logo->Top = topo;
        logo->Width = 80;
        logo->Height = 40;
        logo->Stretch = true;
        *logos[via] = logo;
        // The issuer block and the captions the header rework shows or hides.
        auto bloco = [&](rpt::TElement* e) {
            cabecalhoCartaFrete.push_back(e);
            return e;
        };
        // The issuer's lines run up to the titles on the right.
        auto* razao = rpt::NovoCampo(this, carta, 90, topo, largura - 220 - 95, "EMITENTE_RAZAO_SOCIAL", "", 9);
        razao->Font.Style = {vcl::fsBold};
        razao->ShrinkToHeight = rpt::TTextElement::kMenorAlturaDireita;
        bloco(razao);
        // Captions and values print smaller rather than cut.
        const double valor = largura - 220 - 180;
        double linha = topo + 12;
        for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CNPJ", "EMITENTE_CNPJ"},
                 {"Inscr. Estadual", "EMITENTE_INSCRICAO_ESTADUAL"},
                 {"Endereço", "EMITENTE_LOGRADOURO_COMPLETO"},
                 {"CEP", "EMITENTE_CEP_COMPLETO"}}) {
            rpt::TTextElement* par[] = {rpt::NovoRotulo(this, carta, 90, linha, 82, rotulo),
                                        rpt::NovoCampo(this, carta, 175, linha, valor, campo)};
            for (rpt::TTextElement* e : par) {
                e->ShrinkToHeight = rpt::TTextElement::kMenorAlturaDireita;
                bloco(e);
            }
            linha += 12;
        }
        bloco(rpt::NovoRotulo(this, carta, largura - 220, topo + 16, 220, "ADIANTAMENTO DE FRETE"));
        bloco(rpt::NovoRotulo(this, carta, largura - 220, topo + 28, 220, "MOTORISTA"));
        auto* segundaLinha = rpt::NovoRotulo(this, carta, largura - 220, topo + 40, 220, "RODOVIARIO DE BENS");
        if (via == 0) {
            pplblcontrato = rpt::NovoElemento<rpt::TppLabel>(this, carta, largura - 220, topo, 220, 10, true);
            ppLabel278 = segundaLinha;
        } else {
            // The other copies repeat the first copy's second title line.
            segundaLinhaCartaFrete.push_back(segundaLinha);
        }
        double y2 = 66;
        for (const auto& [r, campo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Carta Frete Nº:", "NUMERO_CARTA_FRETE"},
                 {"CT-e:", "NUMERO_DOCUMENTO"},
                 {"Emissão:", "DATA_EMISSAO"},
                 {"Tomador:", "TOMADOR_NOME"},
                 {"CNPJ Tomador:", "TOMADOR_CNPJ"},
                 {"Inscr. Tomador:", "TOMADOR_IE"},
                 {"End. Tomador:", "TOMADOR_LOGRADOURO_COMPLETO"},
                 {"CEP Tomador:", "TOMADOR_CEP_COMPLETO"},
                 {"Subcontratado:", "SUBCONTRATADO_NOME"},
                 {"CPF/CNPJ:", "SUBCONTRATADO_CPF_CNPJ"},
                 {"Endereço:", "SUBCONTRATADO_ENDERECO"},
                 {"Cidade / Fone:", "SUBCONTRATADO_CIDADE"},
                 {"Motorista:", "MOTORISTA_NOME"},
                 {"CPF Motorista:", "MOTORISTA_CPF"},
                 {"Notas Fiscais:", "NOTAS_FISCAIS"},
                 {"Mercadoria:", "PRODUTO_PREDOMINANTE"},
                 {"Valor da Carga:", "VALOR_TOTAL_CARGA"}}) {
            rpt::NovoRotulo(this, carta, 0, topo + y2, 142, r);
            // The letter's number is printed in its thirteen digits.
            const std::string_view c(campo);
            // The town leaves the line's end to the phone; a long address,
            // town or phone prints smaller rather than cut.
            const bool cidade = c == "SUBCONTRATADO_CIDADE";
            auto* valor = rpt::NovoCampo(this, carta, 146, topo + y2, cidade ? 92 : 164, campo,
                                         c == "VALOR_TOTAL_CARGA"    ? "#,0.00"
                                         : c == "NUMERO_CARTA_FRETE" ? "0000000000000"
                                                                     : "");
            valor->ShrinkToHeight = 6;
            if (cidade) rpt::NovoCampo(this, carta, 240, topo + y2, 70, "SUBCONTRATADO_FONE")->ShrinkToHeight = 6;
            y2 += 11;
        }
        // The settlement beside it: from the subcontracted total to the balance due.
        y2 = 66;
        for (const auto& [r, campo, formato] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"Valor Combinado:", "VALOR_COMBINADO", "#,0.00"},
                 {"Qtde Entregue:", "QUANTIDADE_ENTREGUE", "#,0.###"},
                 {"Tolerância (%):", "PERCENTUAL_TOLERANCIA", "#,0.00"},
                 {"Tipo Tolerância:", "TIPO_TOLERANCIA", ""},
                 {"Subcontratação:", "TOTAL_SUBCONTRATACAO", "#,0.00"},
                 {"(-) INSS:", "VALOR_INSS", "#,0.00"},
                 {"(-) Sest/Senat:", "VALOR_SISTSENAT", "#,0.00"},
                 {"(-) Adiantamento:", "SUBCONTRATADO_ADIANTAMENTO", "#,0.00"},
                 {"(-) Pedágio:", "VALOR_PEDAGIO", "#,0.00"},
                 {"(-) IRRF:", "VALOR_IRRF", "#,0.00"},
                 {"(-) Seguro:", "VALOR_SEGURO", "#,0.00"},
                 {"Outros Descontos:", "OUTROS_DESCONTOS", "#,0.00"},
                 {"Saldo a Receber:", "SALDO_RECEBER", "#,0.00"}}) {
            rpt::NovoRotulo(this, carta, 314, topo + y2, 122, r);
            rpt::NovoCampo(this, carta, 436, topo + y2, 60, campo, formato)->Alignment = vcl::taRightJustify;
            y2 += 11;
        }
        // The trip's vehicles under the settlement: code, make, plate and its state.
        rpt::NovoRotulo(this, carta, 314, topo + 216, 122, "Veículos:");
        for (int n = 1; n <= 4; ++n) {
            const std::string sufixo = n == 1 ? "" : std::to_string(n);
            const double y = topo + 216 + 11 * n;
            double x = 314;
            for (const auto& [campo, largo] : std::initializer_list<std::pair<const char*, double>>{
                     {"CODIGO_VEICULO", 44}, {"MARCA_VEICULO", 220}, {"PLACA_VEICULO", 70}, {"UF_PLACA_VEICULO", 30}}) {
                rpt::NovoCampo(this, carta, x, y, largo - 4, (campo + sufixo).c_str());
                x += largo;
            }
        }
        // The CT-e's notes across the copy, under both columns.
        rpt::NovoRotulo(this, carta, 0, topo + 280, 142, "Observações:");
        auto* observacoes = rpt::NovoCampo(this, carta, 146, topo + 280, largura - 146, "OBSERVACOES");
        observacoes->WordWrap = true;
        observacoes->Height = 33;
        auto* memo = rpt::NovoElemento<rpt::TppMemo>(this, carta, largura - 220, topo + 66, 220, 8, true);
        memo->Height = 48;
        *memos[via] = memo;
        auto* carimbo = rpt::NovoElemento<rpt::TppLabel>(this, carta, largura - 220, topo + 130, 220, 20, true);
        carimbo->SetCaption("Sem Valor");
        carimbo->Height = 28;
        carimbo->Visible = false;
        *carimbos[via] = carimbo;
    }
}

// ---- printing ----------------------------------------------------------------------------

rpt::TppReport* TF_eDoc_Base::relatorioA4(const std::string& nome, rpt::TPipeline* pipe) {
    auto* r = Make<rpt::TppReport>(this, nome).Get();
    r->DataPipeline = pipe;
    r->Page.PaperWidth = rpt::MmToUnits(210);
    r->Page.PaperHeight = rpt::MmToUnits(297);
    r->Page.SetMargins(rpt::MmToUnits(10));
    return r;
}

void TF_eDoc_Base::executarRelatorio(rpt::TppReport* relatorio, bool imprimir) {
    if (imprimir) {
        relatorio->DeviceType = "Printer";
        relatorio->ShowPrintDialog = false;
        relatorio->Print();
        return;
    }
    relatorio->DeviceType = "Screen";
    F_Preview = new TF_Preview(this);
    struct Libera {
        ~Libera() {
            if (F_Preview) F_Preview->Release();
            F_Preview = nullptr;
        }
    } libera;
    F_Preview->Execute(relatorio);
}

// ---- the fuelling orders -----------------------------------------------------------------

void TF_eDoc_Base::previewAbastecimentoViagem(bool p_imprimir) {
    U_KORVA::LimpaClausulaIn(5);
    try {
        db::TQuery* ctes = selecionarCTe();
        for (ctes->First(); !ctes->Eof(); ctes->Next())
            U_KORVA::InsereClausulaIn(5, rtl::Variant(ctes->FieldByName("ID_CTE").AsInteger()));
    } catch (const std::exception&) {
        // A selection that cannot be read leaves the list empty: the warning
        // below says so.
    }
    Q_CTE_Viagem_Abastecimento->Close();
    Q_CTE_Viagem_Abastecimento->Open();
    if (Q_CTE_Viagem_Abastecimento->IsEmpty()) return AvisaImpressao("Não foi Encontrado Dados para a Impressão!");
    if (p_imprimir) return executarRelatorio(ppRViagemAbastecimento, true);
    habilitaBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Base* tela;
        ~Reabilita() { tela->habilitaBotoes(true, false); }
    } reabilita{this};
    executarRelatorio(ppRViagemAbastecimento, false);
}

void TF_eDoc_Base::ppRViagemAbastecimentoBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImage1); }

void TF_eDoc_Base::ppDetailBand12BeforePrint(rtl::TObject*) {
    ppLinhaDivisoria->Visible = Q_CTE_Viagem_Abastecimento->FieldByName("PAG_PAR_IMPAR").AsInteger() == 1;
}

// ---- the freight letter ------------------------------------------------------------------

void TF_eDoc_Base::imprimeCartaFrete(bool p_imprimir) {
    U_KORVA::LimpaClausulaIn(5);
    U_KORVA::LimpaClausulaIn(6);
    habilitaBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Base* tela;
        ~Reabilita() { tela->habilitaBotoes(true, false); }
    } reabilita{this};
    db::TQuery* ctes = selecionarCTe();
    if (ctes->IsEmpty()) {
        AvisaImpressao("Nenhum Documento Selecionado para ser Impresso!");
        throw rtl::EAbort();
    }
    for (ctes->First(); !ctes->Eof(); ctes->Next()) {
        // A CT-e issued in contingency prints its letter before authorisation.
        if (ctes->FieldByName("SITUACAO").AsString() != "A" && ctes->FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
            vcl::MessageDlg("O CT-e " + ctes->FieldByName("NUMERO_DOCUMENTO").AsString() +
                                " Não esta com situação Autorizada! Por favor Verifique.",
                            vcl::mtWarning, {vcl::mbOK});
            continue;
        }
        U_KORVA::InsereClausulaIn(ctes->FieldByName("IMPRESSA").AsInteger() == 1 ? 5 : 6,
                                  rtl::Variant(ctes->FieldByName("ID_CTE").AsFloat()));
    }
    Q_CartaFreteImpressa->Close();
    Q_CartaFreteImpressa->Open();
    Q_CartaFrete->Close();
    Q_CartaFrete->Open();
    if (!Q_CartaFrete->IsEmpty()) {
        // First prints are recorded before they print: the next run of the
        // same CT-e takes the reprint road.
        for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
            registrarImpressaoCartaFrete(Q_CartaFrete->FieldByName("SEQUENCIAL_CARTA_FRETE").AsFloat());
        Q_CartaFrete->First();
        ppBDECartaFrete->SetDataSource(DS_CartaFrete);
        mostrarSemValorCartaFrete(false);
        executarRelatorio(ppCartaFrete, p_imprimir);
    }
    if (!Q_CartaFreteImpressa->IsEmpty()) reimprimirCartaFrete(p_imprimir);
}

void TF_eDoc_Base::mostrarSemValorCartaFrete(bool visivel) {
    for (rpt::TppLabel* l : {pplblSemValor1, pplblSemValor2, pplblSemValor3}) l->Visible = visivel;
}

void TF_eDoc_Base::reimprimirCartaFrete(bool imprimir) {
    auto imprimirRelatorioCartaFrete = [&] {
        ppBDECartaFrete->SetDataSource(dsCartaFreteImpressa);
        Q_CartaFreteImpressa->First();
        executarRelatorio(ppCartaFrete, imprimir);
    };
    db::TQuery direito(nullptr);
    direito.SetDatabaseName("Data_Base");
    direito.SQL().Add("SELECT 1 FROM KORVA_FIS.PARAMETROS_USUARIO_2VIA WHERE USUARIO = TRIM(USER)");
    direito.Open();
    if (direito.IsEmpty()) {
        // Without the second-copy right the copies carry no value and count
        // as no emission.
        mostrarSemValorCartaFrete(true);
        return imprimirRelatorioCartaFrete();
    }
    std::string numeros;
    for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
        numeros += (numeros.empty() ? "" : ", ") +
                   rtl::FormatFloat("#0", Q_CartaFreteImpressa->FieldByName("NUMERO_CARTA_FRETE").AsFloat());
    TF_ReimpressaoCartaFrete* pergunta =
        new TF_ReimpressaoCartaFrete(this, "Carta Frete  Nº [" + numeros + "] já impressa.\rDeseja reimprimir?");
    struct Libera {
        TF_ReimpressaoCartaFrete* f;
        ~Libera() { f->Release(); }
    } libera{pergunta};
    if (pergunta->ShowModal() != vcl::mrYes) return;
    if (pergunta->cbRascunho->Checked()) {
        mostrarSemValorCartaFrete(true);
        return imprimirRelatorioCartaFrete();
    }
    mostrarSemValorCartaFrete(false);
    for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
        registrarImpressaoCartaFrete(Q_CartaFreteImpressa->FieldByName("SEQUENCIAL_CARTA_FRETE").AsFloat());
    imprimirRelatorioCartaFrete();
}

void TF_eDoc_Base::registrarImpressaoCartaFrete(double sequencial_carta_frete) {
    if (!qryImpressaocartaFrete->Active()) {
        qryImpressaocartaFrete->ParamByName("sequencial_carta_frete").SetAsFloat(sequencial_carta_frete);
        qryImpressaocartaFrete->Open();
    }
    qryImpressaocartaFrete->Insert();
    qryImpressaocartaFrete->FieldByName("ID_CTE_CARTA_FRETE_EMISSAO")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO"));
    qryImpressaocartaFrete->FieldByName("ID_CTE_CARTA_FRETE").SetAsFloat(sequencial_carta_frete);
    qryImpressaocartaFrete->Post();
}

void TF_eDoc_Base::qryImpressaocartaFreteAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    DataSet.FieldByName("DATA").SetAsDateTime(U_KORVA::RetornaDataServidor());
}

void TF_eDoc_Base::qryImpressaocartaFreteAfterPost(db::TDataSet&) {
    qryImpressaocartaFrete->ApplyUpdates();
    qryImpressaocartaFrete->CommitUpdates();
}

void TF_eDoc_Base::ppCartaFreteBeforePrint(rtl::TObject*) {
    db::TDataSet* linha = ppBDECartaFrete->DataSource()->DataSet();
    const std::string ciot = rtl::Trim(linha->FieldByName("REGISTRO_CIOT").AsString());
    for (rpt::TppMemo* m : {ppMemo1, ppMemo2, ppMemo3}) m->Lines.Clear();
    // The design header again: the rework of an earlier letter's carrier
    // does not stay on the next one.
    mostrarCabecalhoCartaFrete(true);
    pplblcontrato->Visible = true;
    if (!ciot.empty()) {
        for (rpt::TppMemo* m : {ppMemo1, ppMemo2, ppMemo3}) {
            m->Lines.Add("A T E N Ç Ã O");
            m->Lines.Add("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS");
            m->Lines.Add("REGISTRO NO CIOT: " + ciot);
        }
        pplblcontrato->SetCaption("CONTRATO DE TRANSPORTES");
        ppLabel278->SetCaption("RODOVIÁRIO DE BENS");
    } else {
        ppMemo3->Lines.Add("A T E N Ç Ã O");
        ppMemo3->Lines.Add("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS");
        ppMemo3->Lines.Add("EM ATÉ 10 DIAS DA EMISSÃO");
        pplblcontrato->SetCaption("CARTA FRETE");
        ppMemo1->Lines.Add("A T E N Ç Ã O");
        ppMemo1->Lines.Add("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,");
        ppMemo1->Lines.Add("PLACA E DADOS DO MOTORISTA");
        ppLabel278->SetCaption("");
        ppMemo2->Lines.Add("A T E N Ç Ã O");
        ppMemo2->Lines.Add("NÃO VALE PARA RECEBIMENTO DE FRETE");
    }
    for (rpt::TppLabel* l : segundaLinhaCartaFrete) l->SetCaption(ppLabel278->Caption());
    ppDetailBand7BeforePrint(nullptr);
    verificarCabecalhoCartaFrete(linha->FieldByName("EMITENTE_ID_ENTIDADE").AsFloat(), !ciot.empty());
}

void TF_eDoc_Base::ppDetailBand7BeforePrint(rtl::TObject*) {
    // The first copy's image decides for the three: one read of the logo.
    if (!ppLogoEmpresa->Visible || ppLogoEmpresa->Tag != 0) return;
    for (rpt::TppImage* logo : {ppLogoEmpresa, ppLogoEmpresa1, ppLogoEmpresa2}) logo->Tag = 1;
    try {
        if (auto logo = U_KORVA::RetornaLogotipo())
            for (rpt::TppImage* imagem : {ppLogoEmpresa, ppLogoEmpresa1, ppLogoEmpresa2}) imagem->Picture = *logo;
    } catch (const std::exception&) {
        // A letter without the logo is still a letter.
    }
}

void TF_eDoc_Base::verificarCabecalhoCartaFrete(double transportadora, bool ciot) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT P.RETIRAR_CABECALHO_CARTA_FRETE FROM KORVA_VEN.PARAMETROS P");
    q.SQL().Add(" WHERE P.SEQUENCIAL_TRANSPORTADORA = :transportadora AND P.RETIRAR_CABECALHO_CARTA_FRETE = 1");
    q.ParamByName("transportadora").SetAsFloat(transportadora);
    q.Open();
    if (!q.IsEmpty() && q.Fields(0).AsInteger() == 1) exibirCabecalhoCartaFrete(ciot);
}

void TF_eDoc_Base::mostrarCabecalhoCartaFrete(bool visivel) {
    for (rpt::TppImage* logo : {ppLogoEmpresa, ppLogoEmpresa1, ppLogoEmpresa2}) logo->Visible = visivel;
    for (rpt::TElement* e : cabecalhoCartaFrete) e->Visible = visivel;
    ppLabel278->Visible = visivel;
    for (rpt::TppLabel* l : segundaLinhaCartaFrete) l->Visible = visivel;
}

void TF_eDoc_Base::exibirCabecalhoCartaFrete(bool ciot) {
    mostrarCabecalhoCartaFrete(ciot);
    pplblcontrato->Visible = false;
}
