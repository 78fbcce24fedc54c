-- The early-slaughter incentive map of a cattle settlement.
ALTER TABLE KORVA_PEC.ACERTO ADD (
  NUMERO_MAPA_INCENTIVO_PRECOCE  VARCHAR2(30)
);
