-- The subcontracted carrier of a CT-e and the CT-e it replaces.
ALTER TABLE KORVA_FIS.CTE ADD (
  SUBCONTRATADO_ID_ENTIDADE  NUMBER,
  ID_CTE_SUBSTITUIDO         NUMBER
);
