-- Whether return invoices take part in the bank slips of the documents run.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD (
  DEVOLUCAO_ENTRADA_BOLETO  NUMBER(1)
);
