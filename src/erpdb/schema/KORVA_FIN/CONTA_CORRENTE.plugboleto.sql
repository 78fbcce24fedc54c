-- The account's remittance type: "PM" and "PA" send its slips through the
-- bank-slip service.
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD (
  TIPO_REMESSA  VARCHAR2(2)
);
