#include "printlayouts/common/ImpressaoComum.h"

#include <cmath>
#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"

namespace ImpressaoComum {

std::string CompletaEsquerda(std::string_view Texto, int Tamanho) {
    return std::string(size_t(std::max(Tamanho - rtl::Length(Texto), 0)), ' ') + std::string(Texto);
}

std::string Trecho(std::string_view Texto, int Inicio, int Quantidade) { return rtl::Copy(Texto, Inicio, Quantidade); }

std::string CortaCGC(std::string_view Valor, std::string_view TipoPessoa) {
    // A number stored with its separators is cut as its digits.
    const std::string CGC = U_Geral::SomenteNumeros(Valor);
    if (TipoPessoa == "J")
        return Trecho(CGC, 1, 2) + "." + Trecho(CGC, 3, 3) + "." + Trecho(CGC, 6, 3) + "/" + Trecho(CGC, 9, 4) + "-" +
               Trecho(CGC, 13, 2);
    return Trecho(CGC, 1, 3) + "." + Trecho(CGC, 4, 3) + "." + Trecho(CGC, 7, 3) + "-" + Trecho(CGC, 10, 2);
}

std::string CortaCEP(std::string_view Valor) {
    const std::string CEP = U_Geral::SomenteNumeros(Valor);
    return Trecho(CEP, 1, 5) + "-" + Trecho(CEP, 6, 3);
}

std::string Mascara(std::string_view Mascara, double Valor) { return rtl::FormatFloat(Mascara, Valor); }

std::string NumeroSimples(double Numero) { return rtl::FloatToStr(Numero); }

std::string UltimosSeis(double Numero) {
    std::string t = NumeroSimples(Numero);
    int n = rtl::Length(t);
    return n <= 6 ? t : rtl::Copy(t, n - 5, 6);
}

double SaltaFinalZerado(double Numero) {
    std::string t = NumeroSimples(Numero);
    int n = rtl::Length(t);
    return n > 6 && rtl::Copy(t, n - 5, 6) == "000000" ? Numero + 1 : Numero;
}

std::string Ajuste(const std::string& Secao, const std::string& Chave, const std::string& Padrao) {
    return rtl::TIniFile(rtl::ApplicationDir() + "impressao.ini").ReadString(Secao, Chave, Padrao);
}

std::string ClausulaCIF(double Frete) {
    return "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
           Mascara("#,###,##0.00", Frete);
}

std::string DeclaracaoEmbalagem(const std::string& Devolucao) {
    const std::string texto =
        std::string("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
        "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor." +
        "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" + Devolucao;
    std::string d;
    for (int i = 1; i <= rtl::Length(texto); i += 60) {
        if (!d.empty()) d += "\r\n ";
        d += rtl::Copy(texto, i, 60);
    }
    return d + "\r\n";
}

std::string FraseProdutor(const std::string& Produtor, const std::string& SIF) {
    return "MERCADORIA PRODUZIDA POR " + Produtor + " SIF " + SIF;
}

void Escreve(rdprint::TRDprint& rd, int linha, int coluna, const std::string& texto, const rdprint::TFonte& estilo) {
    if (texto.empty()) return;
    if (estilo.Empty())
        rd.Imp(linha, coluna, texto);
    else
        rd.ImpF(linha, coluna, texto, estilo);
}

db::TQuery* NovaQuery(rtl::TComponent* Dono, const std::vector<std::string>& Linhas) {
    auto* q = new db::TQuery(Dono);
    q->SetDatabaseName("Data_Base");
    for (const std::string& l : Linhas) q->SQL().Add(l);
    return q;
}

std::string LinhaVencimentos(const std::vector<std::string>& Sql, double Empresa, double NotaSaida) {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, Sql));
    q->ParamByName("codigo_empresa").SetAsFloat(Empresa);
    q->ParamByName("sequencial_nota_saida").SetAsFloat(NotaSaida);
    q->Open();
    std::vector<std::string> datas;
    for (; !q->Eof(); q->Next()) datas.push_back(TextoCampo(q->FieldByName("Data_Vencimento")));
    std::string texto = "Data Vencimento: ";
    if (datas.size() == 1)
        texto += datas[0];
    else
        for (const std::string& d : datas) texto += " / " + d;
    return rtl::Copy(texto, 1, 60);
}

double ProximaNota(double Empresa, std::string_view Marca, bool NaTrava) {
    std::unique_ptr<db::TQuery> trava(NovaQuery(
        nullptr, {Marca.empty() || !NaTrava ? std::string("Begin ") : "Begin " + std::string(Marca),
                  "lock table korva_mat.nota_saida_sequencia in exclusive mode; ", "End; "}));
    trava->ExecSQL();
    // A company without its row would number every note 0, and no write-back
    // would create the row: the next run would hand out 0 again.
    const std::optional<double> numero = SequenciaSeguinte(Empresa, Marca);
    if (!numero)
        throw rtl::Exception("Sequência de notas da empresa " + rtl::FloatToStr(Empresa) +
                             " não cadastrada em KORVA_MAT.NOTA_SAIDA_SEQUENCIA!");
    return *numero;
}

std::optional<double> SequenciaSeguinte(double Empresa, std::string_view Marca) {
    const std::string m = Marca.empty() ? std::string() : std::string(Marca) + " ";
    std::unique_ptr<db::TQuery> proxima(NovaQuery(nullptr, {"Select " + m + "Max(sequencia_nota) + 1 proxima_nota ",
                                                            "  from korva_mat.nota_saida_sequencia ",
                                                            " where codigo_empresa = :empresa "}));
    proxima->ParamByName("empresa").SetAsFloat(Empresa);
    proxima->Open();
    const db::TField& numero = proxima->FieldByName("proxima_nota");
    if (numero.IsNull()) return std::nullopt;
    return numero.AsFloat();
}

int ImprimeTitulosCorridos(rdprint::TRDprint& RDprint, db::TDataSet& q, int Linha, int Limite, int Espaco) {
    int linha = Linha, coluna = 1;
    for (; !q.Eof(); q.Next()) {
        const std::string texto = q.FieldByName("numero_titulo").AsString() + "  " +
                                  TextoCampo(q.FieldByName("data_vencimento")) + "  " +
                                  Mascara("###,###,##0.00", q.FieldByName("valor").AsFloat());
        if (rtl::Length(texto) + coluna > Limite) {
            ++linha;
            coluna = 1;
        }
        RDprint.Imp(linha, coluna, texto, vcl::clNone);
        coluna += rtl::Length(texto) + Espaco;
    }
    return linha;
}

int Faixa::Proxima() {
    if (++linha_ > ultima_) {
        rd_.Novapagina();
        linha_ = primeira_;
    }
    return linha_;
}

int ImprimePartes(rdprint::TRDprint& RDprint, int Linha, int Coluna, std::string_view Texto, int Largura, int Partes,
                  const rdprint::TFonte& Estilo) {
    int impressas = 0;
    for (int i = 0; i < Partes; ++i) {
        const std::string parte = rtl::Copy(Texto, i * Largura + 1, Largura);
        if (parte.empty()) continue;
        if (Estilo.Empty())
            RDprint.Imp(Linha + impressas, Coluna, parte, vcl::clNone);
        else
            RDprint.ImpF(Linha + impressas, Coluna, parte, Estilo, vcl::clNone);
        ++impressas;
    }
    return impressas;
}

// ---- position tables ------------------------------------------------------------

void Imprime(rdprint::TRDprint& RDprint, const Tabela& T, const Registro& Reg, int Linha, bool continuacao) {
    for (const Celula& c : T) {
        if (c.Onde == Paginas::Primeira && continuacao) continue;
        if (c.Onde == Paginas::Continuacao && !continuacao) continue;
        const int linha = c.Linha ? c.Linha : Linha;
        const std::string texto = c.Texto(Reg);
        if (texto.empty()) continue;
        if (c.Estilo.Empty())
            RDprint.Imp(linha, c.Coluna, texto, vcl::clNone);
        else
            RDprint.ImpF(linha, c.Coluna, texto, c.Estilo, vcl::clNone);
    }
}

namespace {
const db::TField& F(const Registro& r, const std::string& nome) { return r.Dados->FieldByName(nome); }
}  // namespace

std::string TextoCampo(const db::TField& Campo) {
    // A date column's text would carry its time of day whenever it has one
    // (an entry date typed with its hour); the forms print the day alone.
    if ((Campo.DataType() == db::ftDate || Campo.DataType() == db::ftDateTime) && !Campo.IsNull())
        return rtl::FormatDateTime("ddddd", Campo.AsDateTime());
    return Campo.AsString();
}

Conteudo Fixo(std::string Texto) {
    return [t = std::move(Texto)](const Registro&) { return t; };
}

Conteudo Campo(std::string Nome) {
    return [n = std::move(Nome)](const Registro& r) { return TextoCampo(F(r, n)); };
}

Conteudo Campo(std::string Nome, int N) {
    return [n = std::move(Nome), N](const Registro& r) { return rtl::Copy(TextoCampo(F(r, n)), 1, N); };
}

Conteudo CampoOu(std::string NomeAuxiliar, std::string Nome) {
    return [a = std::move(NomeAuxiliar), n = std::move(Nome)](const Registro& r) {
        if (r.Auxiliar && !r.Auxiliar->IsEmpty()) return TextoCampo(r.Auxiliar->FieldByName(a));
        return TextoCampo(F(r, n));
    };
}

Conteudo TrechoCampo(std::string Nome, int Inicio, int N) {
    return [n = std::move(Nome), Inicio, N](const Registro& r) { return rtl::Copy(F(r, n).AsString(), Inicio, N); };
}

Conteudo Valor(std::string Nome, std::string M) {
    return [n = std::move(Nome), m = std::move(M)](const Registro& r) { return Mascara(m, F(r, n).AsFloat()); };
}

Conteudo ValorR(std::string Nome, std::string M, int Largura) {
    return [n = std::move(Nome), m = std::move(M), Largura](const Registro& r) {
        return CompletaEsquerda(Mascara(m, F(r, n).AsFloat()), Largura);
    };
}

Conteudo ValorAD(std::string Nome, std::string M, int Largura) { return AD(Valor(std::move(Nome), std::move(M)), Largura); }

Conteudo Completa(Conteudo C, int Largura) {
    return [c = std::move(C), Largura](const Registro& r) { return CompletaEsquerda(c(r), Largura); };
}

Conteudo AD(Conteudo C, int Largura) {
    return [c = std::move(C), Largura](const Registro& r) { return U_Geral::AlinhaDireita(c(r), Largura); };
}

Conteudo AE(Conteudo C, int Largura) {
    return [c = std::move(C), Largura](const Registro& r) { return U_Geral::AlinhaEsquerda(c(r), Largura); };
}

Conteudo Taxa(std::string Nome, std::string MascaraNula) {
    return [n = std::move(Nome), m = std::move(MascaraNula)](const Registro& r) {
        const db::TField& f = F(r, n);
        return f.IsNull() ? Mascara(m, 0) : Mascara("0%", f.AsFloat());
    };
}

Conteudo CGC(std::string NomeCGC, std::string NomeTipoPessoa) {
    return [c = std::move(NomeCGC), t = std::move(NomeTipoPessoa)](const Registro& r) {
        return CortaCGC(F(r, c).AsString(), F(r, t).AsString());
    };
}

Conteudo Numero() {
    return [](const Registro& r) { return NumeroSimples(r.Numero); };
}

Conteudo Numero(std::string M) {
    return [m = std::move(M)](const Registro& r) { return Mascara(m, r.Numero); };
}

Conteudo NumeroSeis() {
    return [](const Registro& r) { return UltimosSeis(r.Numero); };
}

Conteudo Se(std::function<bool(const Registro&)> Condicao, Conteudo C) {
    return [p = std::move(Condicao), c = std::move(C)](const Registro& r) { return p(r) ? c(r) : std::string(); };
}

Conteudo Escolhe(std::function<bool(const Registro&)> Condicao, Conteudo A, Conteudo B) {
    return [p = std::move(Condicao), a = std::move(A), b = std::move(B)](const Registro& r) { return p(r) ? a(r) : b(r); };
}

Conteudo Junta(std::vector<Conteudo> Partes) {
    return [ps = std::move(Partes)](const Registro& r) {
        std::string t;
        for (const Conteudo& p : ps) t += p(r);
        return t;
    };
}

Conteudo Corta(Conteudo C, int N) {
    return [c = std::move(C), N](const Registro& r) { return rtl::Copy(c(r), 1, N); };
}

std::function<bool(const Registro&)> NaoZero(std::string Nome) {
    return [n = std::move(Nome)](const Registro& r) { return F(r, n).AsFloat() != 0; };
}

std::function<bool(const Registro&)> Nulo(std::string Nome) {
    return [n = std::move(Nome)](const Registro& r) { return F(r, n).IsNull(); };
}

std::function<bool(const Registro&)> Positivo(std::string Nome) {
    return [n = std::move(Nome)](const Registro& r) { return F(r, n).AsFloat() > 0; };
}

std::function<bool(const Registro&)> Igual(std::string Nome, std::string Texto) {
    return [n = std::move(Nome), t = std::move(Texto)](const Registro& r) { return F(r, n).AsString() == t; };
}

// ---- the invoice forms' boxes -------------------------------------------------------

void Poe(Tabela& t, const Caixa& k, Conteudo c, const rdprint::TFonte& estilo) {
    if (k.Linha) t.push_back({k.Linha, k.Coluna, estilo, std::move(c)});
}

Tabela TabelaCaixas(const Caixas& c) {
    const std::string M = "###,###,##0.00";
    Tabela t;
    auto poe = [&t](const Caixa& k, Conteudo conteudo, rdprint::TFonte estilo = Padrao) {
        Poe(t, k, std::move(conteudo), estilo);
    };
    poe(c.BaseIcms, Valor("BASE_ICMS", M));
    poe(c.Icms, Valor("IMPOSTO_ICMS", M));
    poe(c.BaseSubstituicao, c.Substituicao ? Valor("BASE_ICMS_SUBSTITUICAO", M) : Fixo("0,00"));
    poe(c.IcmsSubstituicao, c.Substituicao ? Valor(c.CampoSubstituicao, M) : Fixo("0,00"));
    poe(c.TotalProdutos, Valor("TOTAL_PRODUTOS", M));
    poe(c.Frete, c.ConteudoFrete ? c.ConteudoFrete : Valor("FRETE", M));
    poe(c.Seguro, Fixo("0,00"));
    poe(c.Despesas, Valor("DESPESAS_ACESSORIAS", M));
    poe(c.IPI, Valor("VALOR_TOTAL_IPI", M));
    poe(c.Total, Valor("VALOR_TOTAL", M));
    poe(c.Transportadora, Campo("RAZAO_SOCIAL_TRANSPORTADORA"));
    poe(c.TipoFrete, Campo("TIPO_FRETE"));
    poe(c.Placa, Campo("PLACA_VEICULO"), c.PlacaComp12 ? Comp12 : Padrao);
    poe(c.CGCTransportadora, Campo("CGC_TRANSPORTADORA"));
    poe(c.EnderecoTransportadora, Campo("ENDERECO_TRANSPORTADORA"));
    poe(c.CidadeTransportadora, Campo("CIDADE_TRANSPORTADORA"));
    poe(c.UFTransportadora, Campo("UF_TRANSPORTADORA"));
    poe(c.IETransportadora, Campo("INSCRICAO_ESTADUAL_TRANSP"));
    poe(c.Volumes, Campo("QUANTIDADE_VOLUMES"));
    poe(c.Especie, Campo("ESPECIE_VOLUMES"));
    for (const auto& [k, campo] : {std::pair{c.PesoBruto, "PESO_BRUTO"}, std::pair{c.PesoLiquido, "PESO_LIQUIDO"}})
        poe(k, c.LarguraPeso ? ValorAD(campo, c.MascaraPeso, c.LarguraPeso) : Valor(campo, c.MascaraPeso));
    return t;
}

// ---- fiscal blocks ----------------------------------------------------------------

Tabela LinhaResumoIcms(const std::array<int, 5>& Colunas, int LarguraObservacao) {
    const std::string m = "#,###,##0.00";
    return {{0, Colunas[0], Padrao, AD(Campo("CODIGO_NATUREZA_OPERACAO"), 7)},
            {0, Colunas[1], Padrao, ValorAD("BASE_CALCULO", m, 12)},
            {0, Colunas[2], Padrao, AE(Campo("OBSERVACAO"), LarguraObservacao)},
            {0, Colunas[3], Padrao, ValorAD("IMPOSTO_DEBITADO", m, 12)},
            {0, Colunas[4], Padrao, Valor("ALIQUOTA", "##0.00")}};
}

void ImprimeClassificacoes(rdprint::TRDprint& RDprint, db::TDataSet& Dados, int Linha, const std::vector<int>& Colunas,
                           int Maximo, const rdprint::TFonte& Estilo) {
    const int n = int(Colunas.size());
    int k = 0;
    for (Dados.First(); !Dados.Eof(); Dados.Next(), ++k) {
        if (Maximo && k >= Maximo) continue;  // read, not printed
        Escreve(RDprint, Linha + k / n, Colunas[size_t(k % n)],
                Dados.FieldByName("Codigo_Classificacao").AsString() + "-" +
                    Dados.FieldByName("Classificacao_Fiscal").AsString(),
                Estilo);
    }
}

void TransacaoDoDocumento(db::TDatabase& Banco, const std::function<void()>& Documento) {
    const bool aberta = Banco.InTransaction();
    try {
        Documento();
    } catch (...) {
        if (!aberta && Banco.InTransaction()) Banco.Rollback();
        throw;
    }
    if (!aberta && Banco.InTransaction()) Banco.Commit();
}

void EmTransacao(db::TDatabase& Banco, const std::function<void()>& Passo) {
    if (!Banco.InTransaction()) Banco.StartTransaction();
    try {
        Passo();
        if (Banco.InTransaction()) Banco.Commit();
    } catch (...) {
        if (Banco.InTransaction()) Banco.Rollback();
        throw;
    }
}

// ---- carried totals ---------------------------------------------------------------

void Transporte::Inicia(int paginas) {
    Transporta = false;
    Total = 0;
    LinhasPagina = 0;
    ComecouComTotal = false;
    Paginas = paginas;
    PaginasRestantes = paginas;
    Pagina = 1;
}

bool Transporte::PaginaCheia(int limite) const {
    return LinhasPagina >= (ComecouComTotal && DeContaLinha ? limite - 1 : limite);
}

namespace {
// The carried line: its text, and the total after it or in a column of its own.
void LinhaTransporte(rdprint::TRDprint& RDprint, int linha, int coluna, const std::string& texto, int colunaValor,
                     int largura, const std::string& valor, const rdprint::TFonte& estilo) {
    if (colunaValor) {
        Escreve(RDprint, linha, coluna, texto, estilo);
        Escreve(RDprint, linha, colunaValor, CompletaEsquerda(valor, largura), estilo);
    } else {
        Escreve(RDprint, linha, coluna, texto + valor, estilo);
    }
}
}  // namespace

bool Transporte::Permite() const {
    switch (Regra) {
        case RegraDe::Sempre: return true;
        case RegraDe::NaoZero: return Total != 0;
        case RegraDe::Positivo:
        case RegraDe::PositivoAdiado: return Total > 0;
    }
    return false;
}

bool Transporte::ImprimeDe(rdprint::TRDprint& RDprint, int linha) {
    if (!Transporta) return false;
    if (!Permite()) {
        // Not at the top of this page: no line on it, unless the form waits.
        if (Regra != RegraDe::PositivoAdiado) Transporta = false;
        return false;
    }
    if (!Ensaio)
        LinhaTransporte(RDprint, linha, ColunaDe, TextoDe, ColunaValorDe, LarguraDe, Mascara(MascaraDe, Total), Estilo);
    ComecouComTotal = true;
    Transporta = false;
    return true;
}

void Transporte::ImprimePara(rdprint::TRDprint& RDprint, int linha) {
    Transporta = true;
    if (!Ensaio)
        LinhaTransporte(RDprint, linha, ColunaPara, TextoPara, ColunaValorPara, LarguraPara, Mascara(MascaraPara, Total), Estilo);
}

void Transporte::NovaPagina() {
    LinhasPagina = 0;
    ComecouComTotal = false;
    ++Pagina;
    if (PaginasRestantes > 0) --PaginasRestantes;
}

void FechaAposFalha(rdprint::TRDprint& rd, Fecho F, PreviaAposFalha P) {
    auto apara = [&rd] {
        if (!rd.OpcoesPreview.Preview) rd.DescartaAposMarca();
    };
    apara();
    if (!rd.Aberto()) return;
    const rdprint::TBotaoImprimir botao = rd.OpcoesPreview.BotaoImprimir;
    try {
        // A cancelled set-up drops the job.
        if (F == Fecho::Direto || rd.Setup()) {
            apara();  // the set-up may have turned the preview off
            if (rd.OpcoesPreview.Preview && P == PreviaAposFalha::Descarta) {
                rd.Descarta();
            } else {
                if (rd.OpcoesPreview.Preview && botao == rdprint::Ativo) rd.OpcoesPreview.BotaoImprimir = rdprint::Inativo;
                rd.Fechar();
            }
        }
    } catch (...) {
        if (rd.Aberto()) rd.Descarta();
    }
    rd.OpcoesPreview.BotaoImprimir = botao;
}

GuardaJob::~GuardaJob() {
    if (std::uncaught_exceptions() > excecoes_) FechaAposFalha(rd_, fecho_, previa_);
}

}  // namespace ImpressaoComum
