-- The trip's issuer and subcontracted carrier as entities
-- (KORVA_VEN.ENTIDADE), as the trip lookups show them.
ALTER TABLE KORVA_FIS.CTE_VIAGEM ADD (
  ID_EMITENTE       NUMBER,
  ID_SUBCONTRATADO  NUMBER
);
