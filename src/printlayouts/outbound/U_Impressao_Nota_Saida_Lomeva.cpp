#include "printlayouts/outbound/U_Impressao_Nota_Saida_Lomeva.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/FolhasNota.h"
#include "printlayouts/outbound/ImpressaoNotaSaida.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Lomeva {

using namespace ImpressaoComum;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kValor = "###,###,##0.00";

// Each note once, however many loading-list rows of its order it has.
const char* const kSql[] = {
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,",
    "NOTA_SAIDA.NOTA_SAIDA,",
    "NOTA_SAIDA.DATA_SAIDA,",
    "NOTA_SAIDA.DATA_EMISSAO,",
    "NOTA_SAIDA.TOTAL_PRODUTOS,",
    "NOTA_SAIDA.VALOR_TOTAL,",
    "NOTA_SAIDA.OBSERVACOES,",
    "NOTA_SAIDA.DESCONTO,",
    "NOTA_SAIDA.FRETE,",
    "NOTA_SAIDA.DESPESAS_ACESSORIAS,",
    "NOTA_SAIDA.OBSERVACOES_CORPO,",
    "NOTA_SAIDA.OBSERVACOES_ADICIONAIS,",
    "NOTA_SAIDA.QUANTIDADE_VOLUMES,",
    "NOTA_SAIDA.ESPECIE_VOLUMES,",
    "NOTA_SAIDA.MARCA,",
    "DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "NOTA_SAIDA.PESO_BRUTO,",
    "NOTA_SAIDA.PESO_LIQUIDO,",
    "CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,",
    "CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,",
    "CLIENTE.BAIRRO BAIRRO_CLIENTE,",
    "CLIENTE.CGC    CGC_CLIENTE,",
    "CLIENTE.INSCRICAO_ESTADUAL  INSCRICAO_ESTADUAL_CLIENTE,",
    "CLIENTE.FONE FONE_CLIENTE,",
    "CLIENTE.CIDADE CIDADE_CLIENTE,",
    "CLIENTE.CEP  CEP_CLIENTE,",
    "CLIENTE.TIPO_PESSOA,",
    "CLIENTE.UF  UF_CLIENTE,",
    "CLIENTE.SUFRAMA,",
    "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,",
    "(CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL "
    "END) RAZAO_SOCIAL_TRANSPORTADORA,",
    "TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
    "TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,",
    "TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
    "TRANSPORTADORA.UF UF_TRANSPORTADORA,",
    "TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
    "TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "PEDIDO.PEDIDO_CLIENTE,",
    "PEDIDO.OBSERVACAO_NOTA,",
    "PEDIDO.DESCONTO_ESPECIAL,",
    "ROMANEIO.PLACA_VEICULO,",
    "KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
    "KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
    "KORVA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,",
    "KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
    "KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
    "KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI",
    "FROM KORVA_MAT.NOTA_SAIDA,",
    "KORVA_FIN.CLIENTE,",
    "KORVA_VEN.TRANSPORTADORA,",
    "KORVA_VEN.PEDIDO,",
    "KORVA_VEN.ROMANEIO",
    "WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
    "AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_ROMANEIO",
    "             WHERE ITEM_ROMANEIO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
    "               AND ITEM_ROMANEIO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "               AND ITEM_ROMANEIO.TIPO_ITEM IN ('GE','EX'))",
    "AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = PEDIDO.SEQUENCIAL_TRANSPORTADORA",
    "AND ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO",
};

// Every page's header; the time is the workstation's at the page.
const Tabela& Cabecalho() {
    static const Tabela t = [] {
        Tabela c = ImpressaoNotaSaida::CabecalhoLista({90, 2, 47, 2, 90, 125, 2, 65, 104, 125, 2, 84, 90});
        c.push_back({3, 124, Padrao, NumeroSeis()});
        c.push_back({14, 126, Padrao, [](const Registro&) { return rtl::FormatDateTime("hh:nn:ss", rtl::Now()); }});
        return c;
    }();
    return t;
}

const Tabela& Produto() {
    static const Tabela t{
        {0, 1, Padrao, ValorAD("CODIGO_PRODUTO", "0", 8)},
        {0, 10, Padrao, Campo("NOME_PRODUTO", 50)},
        {0, 62, Padrao, Campo("classificacao_fiscal")},
        {0, 67, Padrao, Campo("codigo_situacao_tributaria")},
        {0, 74, Padrao, Campo("codigo_unidade_medida")},
        {0, 84, Padrao, ValorAD("QUANTIDADE", ",0.00", 6)},
        {0, 95, Padrao, ValorAD("VALOR_UNITARIO", "#,##0.00####", 12)},
        {0, 119, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "##,###,##0.00#", 14)},
        {0, 132, Padrao, AD(Taxa("ALIQUOTA_ICMS", "##%"), 5)},
    };
    return t;
}

const Tabela& Asteriscos() {
    static const Tabela t = [] {
        Tabela a;
        auto poe = [&a](int linha, std::initializer_list<std::pair<int, const char*>> celulas) {
            for (const auto& [c, texto] : celulas) a.push_back({linha, c, Padrao, Fixo(texto)});
        };
        for (int linha : {42, 44}) poe(linha, {{14, "******"}, {40, "******"}, {63, "******"}, {93, "******"}, {123, "******"}});
        poe(47, {{6, "****************"}, {82, "***"}, {87, "********"}, {102, "***"}, {114, "********"}});
        poe(49, {{6, "****************"}, {65, "****************"}, {102, "***"}, {114, "*********"}});
        poe(51, {{6, "***"}, {28, "*****"}, {103, "*******"}, {127, "*******"}});
        a.push_back({63, 124, Padrao, NumeroSeis()});
        return a;
    }();
    return t;
}

bool Produto(db::TQuery& q) { return q.FieldByName("Id_Item_Saida_Produto").AsFloat() != 0; }
bool Observacao(db::TQuery& q) { return !Produto(q) && !q.FieldByName("Observacao").IsNull(); }

// The note's titles two a line from 17; the last line they printed on (0: none).
int Parcelas(Nota& n) {
    db::TQuery& q = *n.Tela.Q_TituloNota;
    q.Close();
    q.ParamByName("Sequencial_Nota_Saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    static const Tabela parcela{
        {0, 2, Padrao, Campo("numero_titulo")},
        {0, 24, Padrao, Campo("vencimento")},
        {0, 44, Padrao, ValorAD("valor_parcela", kValor, 21)},
    };
    int linha = 17, c = 0, ultima = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (++c > 2) {
            c = 1;
            ++linha;
        }
        Tabela t = parcela;
        for (Celula& k : t) k.Coluna += c == 2 ? 64 : 0;
        Imprime(n.RDprint, t, Registro{&q, n.Tela.numero_nota_inicial}, linha);
        ultima = linha;
    }
    q.Close();
    return ultima;
}

void ImprimeNota(Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    if (t.controla_formulario == 0) t.numero_nota_inicial = n.Numero("Nota_Saida");
    db::TQuery& itens = *t.Q_Item_Pedido;
    itens.Close();
    itens.ParamByName("seq_nota").SetAsFloat(n.Numero("sequencial_nota_saida"));
    itens.Open();
    const Registro nota = n.DaNota();
    Imprime(n.RDprint, Cabecalho(), nota);
    const int parcelas = Parcelas(n);

    // 18 rows a page (17 after the carried total), an observation counting
    // twice; a break only when more rows follow. Titles past line 20 push
    // the rows down, their lines counted as rows.
    FolhasNota::Folhas folhas;
    folhas.Linhas = 18;
    folhas.Minimo = 17;
    folhas.Inicio = 20;
    folhas.SoComSeguinte = true;
    folhas.Transporte.ColunaDe = 10;
    folhas.Transporte.ColunaPara = 28;
    folhas.Conta = [](db::TQuery& q) { return Observacao(q) ? 2 : 1; };
    folhas.Valor = [](db::TQuery& q) { return Produto(q) ? q.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat() : 0.0; };
    FolhasNota::Passos passos;
    passos.Linha = [](Nota& n, db::TQuery& q) {
        if (Produto(q)) {
            Imprime(n.RDprint, Produto(), Registro{&q, n.Tela.numero_nota_inicial}, n.Linha);
        } else if (Observacao(q)) {
            // Printed on the line below its own, which it takes too.
            Escreve(n.RDprint, n.Linha + 1, 15, U_KORVA::JuntaLinhas(q.FieldByName("Observacao").AsString()));
            ++n.Linha;
        }
    };
    passos.FechaFolha = [&nota](Nota& n, int, int) { Imprime(n.RDprint, Asteriscos(), nota); };
    passos.Cabecalho = [&nota](Nota& n) { Imprime(n.RDprint, Cabecalho(), nota); };
    FolhasNota::Itens(n, itens, folhas, passos, parcelas);

    static const Tabela totais = [] {
        Tabela t = Totais("valor_total_ipi");
        t.push_back({54, 10, Padrao, [](const Registro& r) {
                         return U_KORVA::JuntaLinhas(r.Dados->FieldByName("OBSERVACAO_NOTA").AsString());
                     }});
        t.push_back({63, 124, Padrao, NumeroSeis()});
        return t;
    }();
    Imprime(n.RDprint, totais, nota);
    Escreve(n.RDprint, 47, 107, ImpressaoNotaSaida::CGCTransportadora(n));

    // Every note printed is recorded, one already printed again.
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr, t.controla_formulario != 0
                     ? std::vector<std::string>{"UPDATE KORVA_MAT.NOTA_SAIDA ", "   SET SITUACAO = 'I' ,",
                                                "       SERIE = 'U' ", " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "}
                     : std::vector<std::string>{"UPDATE KORVA_MAT.NOTA_SAIDA ", "   SET SITUACAO = 'I' ",
                                                " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "}));
    q->Params()[0].SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q->ExecSQL();
    ImpressaoNotaSaida::AvancaAposGravar(n);
}

}  // namespace

Tabela Totais(const std::string& CampoIpi) {
    return {
        {42, 10, Padrao, ValorAD("base_icms", kValor, 15)},
        {42, 35, Padrao, ValorAD("imposto_icms", kValor, 15)},
        {42, 72, Padrao, Fixo("0,00")},
        {42, 99, Padrao, Fixo("0,00")},
        {42, 114, Padrao, ValorAD("total_produtos", kValor, 21)},
        {44, 10, Padrao, ValorAD("frete", kValor, 15)},
        {44, 72, Padrao, Fixo("0,00")},
        {44, 91, Padrao, ValorAD(CampoIpi, kValor, 12)},
        {44, 114, Padrao, ValorAD("valor_total", kValor, 21)},
        {47, 2, Padrao, Campo("razao_social_transportadora")},
        {47, 81, Padrao, Campo("tipo_frete")},
        {47, 85, Padrao, Campo("placa_veiculo")},
        {49, 2, Padrao, Campo("endereco_transportadora")},
        {49, 64, Padrao, Campo("cidade_transportadora")},
        {49, 101, Padrao, Campo("uf_transportadora")},
        {49, 107, Padrao, Campo("inscricao_estadual_transp")},
        {51, 4, Padrao, Campo("quantidade_volumes")},
        {51, 21, Padrao, Campo("especie_volumes")},
        {51, 103, Padrao, ValorAD("Peso_Bruto", "#,##0.000", 9)},
        {51, 126, Padrao, ValorAD("Peso_Liquido", "#,##0.000", 9)},
    };
}

void ImpressaoNotaSaidaLomeva(TF_Nota_Faturada** F) {
    TF_Nota_Faturada& t = **F;
    rdprint::TRDprint& rd = *t.RDprint2;
    ImpressaoNotaSaida::ConfiguraTamanho(rd, 66, 80, rdprint::S17cpp);
    std::string sql;
    for (const char* l : kSql) sql += std::string(l) + "\n";
    ImpressaoNotaSaida::PorLista(t, rd, sql, true, ImprimeNota);
}

}  // namespace U_Impressao_Nota_Saida_Lomeva
