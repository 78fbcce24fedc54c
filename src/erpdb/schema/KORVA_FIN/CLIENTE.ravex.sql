-- The person to speak to at the customer, registered with its reference
-- point at the route planner.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  CONTATO  VARCHAR2(100)
);
