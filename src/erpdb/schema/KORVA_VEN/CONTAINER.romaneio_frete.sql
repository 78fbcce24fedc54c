-- The freight agreed for a container.
ALTER TABLE KORVA_VEN.CONTAINER ADD (
  VALOR_FRETE  NUMBER(15,4)
);
