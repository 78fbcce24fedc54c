-- A received NF-e of the manager-server company (9960001): invoice 45210 of
-- FRIGOBOI INSUMOS, imported from its XML yesterday and closed, whose
-- received XML the document distribution stored; the inbound workspace's
-- "e&Doc" opens the manager's received-document view on it. The stored XML is
-- the whole authorised procNFe (its date the note's), as the distribution
-- hands it over. Key and protocol carry the emission's date; the key routine
-- of the emission form (form 1) writes the key's check digit.
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, SITUACAO,
  EMITENTE, DATA_EMISSAO, VALOR_TOTAL, NUMERO_PROTOCOLO, DATA_AUTORIZACAO)
  SELECT 9918101, 9960001, 45210, 1,
         KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO('35' || TO_CHAR(E.EMISSAO, 'YYMM') || '12345678000195' || '55001' ||
           LPAD(45210, 9, '0') || '1' || '09918101' || '0', 1),
         'A', 1, E.EMISSAO, 2480, '135' || TO_CHAR(E.EMISSAO, 'YY') || '0009918101', E.EMISSAO + (9 * 3600 + 31 * 60 + 12) / 86400
    FROM (SELECT TRUNC(SYSDATE) - 1 EMISSAO FROM DUAL) E;
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM,
  SITUACAO, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, DATA_EMISSAO, DATA_ENTRADA,
  TOTAL_PRODUTOS, VALOR_TOTAL, CHAVE_ACESSO_NFE, IMPORTADA, ID_NOTA_FISCAL, SENHA, CONFERIDA)
  SELECT 9918101, 9960001, 45210, '1', 'NFE', 'A', 'F', 8401, 8401, 55, DATA_EMISSAO, TRUNC(SYSDATE), 2480, 2480,
         CHAVE_ACESSO, 1, 9918101, 9918101, 'N'
    FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9918101;
INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_XMLNFE, CHAVE, TIPO_CONSULTA, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
  SELECT 9918101, N.CHAVE_ACESSO, 'NFE', N.CHAVE_ACESSO || '-procNFe',
  TO_CLOB('<?xml version="1.0" encoding="UTF-8"?><nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.')
  || 'br/nfe"><NFe><infNFe Id="NFe' || N.CHAVE_ACESSO || '" versao="4.00"><ide><cU'
  || 'F>35</cUF><cNF>09918101</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF'
  || '>45210</nNF><dhEmi>'
  || TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD')
  || 'T09:30:00-03:00</dhEmi><dhSaiEnt>'
  || TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD')
  || 'T09:30:00-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpIm'
  || 'p><tpEmis>1</tpEmis><cDV>' || SUBSTR(N.CHAVE_ACESSO, 44)
  || '</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres'
  || '>9</indPres><indIntermed>0</indIntermed><procEmi>0</procEmi><verProc>1.0</verProc></ide><emit><C'
  || 'NPJ>12345678000195</CNPJ><xNome>FRIGOBOI INSUMOS LTDA</xNome><enderEmit><xLgr>RUA DOS INSUMOS</x'
  || 'Lgr><nro>452</nro><xBairro>MOOCA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><'
  || 'CEP>03101000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>123456785119</IE><CRT>'
  || '3</CRT></emit><dest><CNPJ>99600001000134</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - '
  || 'SEM VALOR FISCAL</xNome><enderDest><xLgr>AVENIDA DOS FRIGORIFICOS</xLgr><nro>996</nro><xBairro>D'
  || 'ISTRITO INDUSTRIAL</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</'
  || 'CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>1</indIEDest><IE>110042490114'
  || '</IE></dest><det nItem="1"><prod><cProd>FB-100</cProd><cEAN>SEM GTIN</cEAN><xProd>EMBALAGEM A VA'
  || 'CUO 30X40</xProd><NCM>39232190</NCM><CFOP>5102</CFOP><uCom>CX</uCom><qCom>200.0000</qCom><vUnCom'
  || '>12.4000000000</vUnCom><vProd>2480.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>CX</uTrib><qTri'
  || 'b>200.0000</qTrib><vUnTrib>12.4000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS0'
  || '0><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>2480.00</vBC><pICMS>18.0000</pICMS><vICMS>446.'
  || '40</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>2480.00</vBC><pPIS>1.6500</pPIS><vPIS>'
  || '40.92</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>2480.00</vBC><pCOFINS>7.6000</'
  || 'pCOFINS><vCOFINS>188.48</vCOFINS></COFINSAliq></COFINS></imposto></det><total><ICMSTot><vBC>2480'
  || '.00</vBC><vICMS>446.40</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><'
  || 'vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>2480.00</vProd><vFrete>0.00'
  || '</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vI'
  || 'PIDevol><vPIS>40.92</vPIS><vCOFINS>188.48</vCOFINS><vOutro>0.00</vOutro><vNF>2480.00</vNF></ICMS'
  || 'Tot></total><transp><modFrete>0</modFrete><vol><qVol>200</qVol><esp>CAIXA</esp><pesoL>400.000</p'
  || 'esoL><pesoB>410.000</pesoB></vol></transp><cobr><fat><nFat>45210</nFat><vOrig>2480.00</vOrig><vD'
  || 'esc>0.00</vDesc><vLiq>2480.00</vLiq></fat></cobr><pag><detPag><tPag>15</tPag><vPag>2480.00</vPag'
  || '></detPag></pag></infNFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><Cano'
  || 'nicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/><SignatureMethod'
  || ' Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#NFe' || N.CHAVE_ACESSO
  || '"><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#e'
  || 'nveloped-signature"/><Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></T'
  || 'ransforms><DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>RxzuM7d'
  || 'T/s3jxdSQykyHx78CwTQ=</DigestValue></Reference></SignedInfo><SignatureValue>EBXW/rQGtQsRX+Q/jFub'
  || 'fXH9AoimgG5papfIXWOCI/fsD2/44uU8ZrQOszYhg8Et9D3XogpyPxepLfgiiobs4VNSWR9CVSrF/2CpUXJL5Zd5o0VolxcM'
  || 'o5/kEfq/6H8+QxO9Fi9sZhMz9cCnhMLnqfPrB1eeoPTs+JP9+HiWsFK7JcOuEoWOM7IbDciLqTJnGkdAE+PJmkKFb5piWyLD'
  || 'inMNX0odMSERHdQCPTQ6AHAK8WxSKfGwk3WLSGqAEVaOsD2btKFqlHGPycEmKq9MwM44MvMoociWLedKAjPf4YagMHr55KY7'
  || 'tN63Cm3vOot9y6LTVzlesyEjFZdmR2Vwug==</SignatureValue><KeyInfo><X509Data><X509Certificate>MIIClzC'
  || 'CAjygAwIBAgIUTy41ue1HDmJW4sA3fCntxTrgvQ8wCgYIKoZIzj0EAwIwHjEcMBoGA1UEAwwTRmF0dXJhbWVudG8gZGVtbyB'
  || 'DQTAeFw0yNzAxMDEwNDA1MjNaFw0zNjEyMjkwNDA1MjNaMFkxCzAJBgNVBAYTAkJSMRMwEQYDVQQKDApJQ1AtQnJhc2lsMTU'
  || 'wMwYDVQQDDCxGUklHT1JJRklDTyBERU1PTlNUUkFDQU8gTFREQTo5OTYwMDAwMTAwMDEzNDCCASIwDQYJKoZIhvcNAQEBBQA'
  || 'DggEPADCCAQoCggEBALgF1BCfxGy2AQ9qF1Xqv8k9AMpM0rVUeVEqsRd5hT7zL/De2Dgj635x39WhA17EtHn0HFis0IpeJoy'
  || 'XS1N/+82MJXLE72P6XSChZWvLcNXjmwZll5fCkDh5zVO4q+Jc2MmayPusT6Ax4Wag7esC/YtytGepbHZbu+dwYE1UEHMtimL'
  || 'e3JKgnc2sryEkIMawRh+mlAFM80t2dlc5GPqkoxaaWepPbZ3lqVfAWFD4H3do7vRy4atmQx1lIj+F8q2L8ShKF5jNpCD2j2J'
  || 'Io/wkNAmOn6fswuVSCVS48xcFsK1uOcwuXgGTCdrS8noYdTIjezv5zqZ0bOVhg25LCPKsZ6cCAwEAAaNSMFAwDgYDVR0PAQH'
  || '/BAQDAgXgMB0GA1UdDgQWBBTfIlcTCwRTO54Do+s3IkJLdMcIWjAfBgNVHSMEGDAWgBT4tAzvSxeJMNQya7OkGYHvSCiGNDA'
  || 'KBggqhkjOPQQDAgNJADBGAiEAvf8I/2x8pYui6yvTDIsnBo9ZUI0o4CwLA9H2cFadOAgCIQCTI5X/FAL5pcLJaJu//PTn828'
  || '7QIL7D7k9gLP+No0SGg==</X509Certificate></X509Data></KeyInfo></Signature></NFe><protNFe versao="4'
  || '.00"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>' || N.CHAVE_ACESSO
  || '</chNFe><dhRecbto>'
  || TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD')
  || 'T09:31:12-03:00</dhRecbto><nProt>135' || TO_CHAR(N.DATA_EMISSAO, 'YY')
  || '0009918101</nProt><digVal>RxzuM7dT/s3jxdSQykyHx78CwTQ=</di'
  || 'gVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>'
    FROM KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = 9918101;
COMMIT;
