-- The carrier's tax number and whether it issues MDF-e.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  CGC         VARCHAR2(18),
  MDFE_GERAR  NUMBER(1)
);
