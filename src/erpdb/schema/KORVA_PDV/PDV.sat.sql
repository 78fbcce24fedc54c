-- The point of sale's SAT: the address and port of its SAT endpoint, the
-- equipment's series, the layout version it takes and the commercial
-- application's signature.
ALTER TABLE KORVA_PDV.PDV ADD (
  SAT_IP       VARCHAR2(100),
  SAT_PORTA    VARCHAR2(10),
  SAT_SERIE    VARCHAR2(20),
  SAT_VERSAO   VARCHAR2(10),
  SAT_SIGN_AC  VARCHAR2(400)
);
