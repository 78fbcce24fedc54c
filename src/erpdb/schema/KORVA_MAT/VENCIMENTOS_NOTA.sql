-- What an inbound note paid of each payable title it settles (the
-- database fills it when a title is linked to a note).
CREATE TABLE KORVA_MAT.VENCIMENTOS_NOTA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER NOT NULL,
  SEQUENCIAL_TITULO_PAGAR  NUMBER NOT NULL,
  VALOR_PAGO               NUMBER(15,2),
  PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)
);
