-- Instalments of inbound invoices and what was paid of each payable title.
CREATE TABLE KORVA_MAT.VENCIMENTOS_NOTA (
  SEQUENCIAL_VENCIMENTO_NOTA  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER,
  SEQUENCIAL_TITULO_PAGAR     NUMBER,
  DATA_VENCIMENTO             DATE,
  VALOR                       NUMBER(15,2),
  VALOR_PAGO                  NUMBER(15,2)
);
