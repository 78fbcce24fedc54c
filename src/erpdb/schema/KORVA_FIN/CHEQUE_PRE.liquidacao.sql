-- The day a pre-dated cheque was received (the settled list dates the
-- cheque by it).
ALTER TABLE KORVA_FIN.CHEQUE_PRE ADD (
  DATA  DATE
);
