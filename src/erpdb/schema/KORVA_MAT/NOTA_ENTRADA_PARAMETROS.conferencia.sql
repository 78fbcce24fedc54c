-- How a company settles its notes' warnings: 0 directly, otherwise through
-- the approval workflow.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA_PARAMETROS ADD (
  FORMA_BAIXAR_DIVERGENCIA  NUMBER(1)
);
