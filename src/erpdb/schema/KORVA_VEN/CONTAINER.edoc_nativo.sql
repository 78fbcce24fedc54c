-- A container shipped as indirect export.
ALTER TABLE KORVA_VEN.CONTAINER ADD (
  EXPORTACAO_INDIRETA  NUMBER(1)
);
