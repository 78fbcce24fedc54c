-- The town's code that postal codes point at (KORVA_FIN.CEP.CODIGO_CIDADE);
-- towns the postal-code lookup adds take their ID_CIDADE as CODIGO.
ALTER TABLE KORVA_FIN.CIDADE ADD (
  CODIGO  NUMBER
);
