-- The entity's phone, printed for the customer on its delivery orders.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  FONE  VARCHAR2(20)
);
