-- How the customer's credit is analysed; 2: by an outside credit service.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  FORMA_ANALISE_CREDITO          NUMBER
);
