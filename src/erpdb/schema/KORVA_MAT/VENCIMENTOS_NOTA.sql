-- What titles of other origins (advances, contracts) compensate of inbound
-- notes: the amount each title counts as paid for each note.
CREATE TABLE KORVA_MAT.VENCIMENTOS_NOTA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER,
  SEQUENCIAL_TITULO_PAGAR  NUMBER,
  VALOR_PAGO               NUMBER(15,2)
);
