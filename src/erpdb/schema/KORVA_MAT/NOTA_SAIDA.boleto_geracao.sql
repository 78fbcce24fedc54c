-- The invoice total a duplicata prints.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  VALOR_TOTAL  NUMBER(15,2)
);
