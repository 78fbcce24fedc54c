-- The smallest slip amount and the slip's additional fee.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  VALOR_MINIMO_BOLETO  NUMBER(15,2),
  TAXA_ADICIONAL       NUMBER(15,2)
);
