-- A trip carried out by a subcontracted carrier.
ALTER TABLE KORVA_FIS.CTE_VIAGEM ADD (
  SUBCONTRATACAO  NUMBER(1)
);
