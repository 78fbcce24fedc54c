-- Bank settlements of receivable titles: one row per title of a bank
-- movement, with the gross value settled, its additions and discounts
-- (each with its ledger account) and the net value received.
-- The key comes from its sequence when the insert leaves it out.
CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO (
  ID_RECEBIMENTO_TITULO          NUMBER DEFAULT KORVA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL NOT NULL PRIMARY KEY,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
  SEQUENCIAL_TITULO_RECEBER      NUMBER NOT NULL,
  CODIGO_TIPO_BAIXA              NUMBER(3),
  VALOR_BRUTO                    NUMBER(12,2),
  VALOR_LIQUIDO                  NUMBER(12,2),
  ACRESCIMO1                     NUMBER(8,2),
  ACRESCIMO2                     NUMBER(8,2),
  DESCONTO1                      NUMBER(8,2),
  DESCONTO2                      NUMBER(8,2),
  CONTA_ACRESCIMO1               NUMBER,
  CONTA_ACRESCIMO2               NUMBER,
  CONTA_DESCONTO1                NUMBER,
  CONTA_DESCONTO2                NUMBER,
  DATA                           DATE
);
CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_TITULO_TITULO ON KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER);
