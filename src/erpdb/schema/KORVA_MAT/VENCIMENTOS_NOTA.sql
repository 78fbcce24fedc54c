-- Amounts of titles of other origins that count as paid for an inbound
-- note (kept by the database).
CREATE TABLE KORVA_MAT.VENCIMENTOS_NOTA (
  ID_VENCIMENTOS_NOTA      NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER NOT NULL,
  SEQUENCIAL_TITULO_PAGAR  NUMBER NOT NULL,
  DATA_VENCIMENTO          DATE,
  VALOR                    NUMBER(15,2),
  VALOR_PAGO               NUMBER(15,2)
);
