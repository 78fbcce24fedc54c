-- The company a freight price belongs to and its toll.
ALTER TABLE KORVA_PEC.PRECO_FRETE ADD (
  CODIGO_EMPRESA  NUMBER,
  VALOR_PEDAGIO   NUMBER(15,2)
);
