-- Direct settlements of receivable titles (cash, payroll discount,
-- cancellation, conversion): gross value, additions, discounts with their
-- ledger accounts and the net value; an offset against a payable names its
-- customer and the payment transaction that settled both.
CREATE TABLE KORVA_FIN.RECEBIMENTO_FATURA (
  SEQUENCIAL_RECEBIMENTO_FATURA  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER      NUMBER NOT NULL,
  CODIGO_TIPO_BAIXA              NUMBER(3),
  VALOR_BRUTO                    NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  CONTA_ACRESCIMO1               NUMBER,
  CONTA_ACRESCIMO2               NUMBER,
  CONTA_DESCONTO1                NUMBER,
  CONTA_DESCONTO2                NUMBER,
  DATA                           DATE,
  OBSERVACAO                     VARCHAR2(4000),
  ORIGEM_LANCAMENTO              VARCHAR2(3),
  CODIGO_CLIENTE                 NUMBER,
  ID_TRANSACAO_RECEBER_PAGAR     NUMBER
);
CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_FATURA_TITULO ON KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER);
