-- The company's fax number, printed on its delivery orders.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  FAX  VARCHAR2(20)
);
