#!/usr/bin/python3
"""A loopback SOAP peer for the tests, written with spyne.

Serves the central server (/central, document/literal wrapped), the commercial data service
in its two bindings (/dataservice document/literal, /dataservicerpc rpc/encoded) and the
insurer's gateway (/insurer) on
127.0.0.1, prints its port and runs until stdin closes. Every request is kept in --dir as
N.json (path, SOAPAction, body) for the tests to inspect.
"""
import argparse
import io
import json
import os
import sys
import threading
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import Application, ComplexModel, Fault, Integer, Unicode, rpc, ServiceBase
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

CENTRAL_NS = 'http://soap.zorvan.nl/'
DATA_NS = 'http://www.dataservice.example/soap/'
TOKEN = 'token-42'


# ---- central server
class ZorvanSubAccount(ComplexModel):
    __namespace__ = CENTRAL_NS
    _type_info = [('ResultCode', Integer), ('ResultMessage', Unicode), ('Login', Unicode),
                  ('Password', Unicode), ('YOSID', Unicode)]


class ZorvanConfirmation(ComplexModel):
    __namespace__ = CENTRAL_NS
    _type_info = [('ResultCode', Integer), ('ResultMessage', Unicode)]


class ZorvanSMS(ComplexModel):
    __namespace__ = CENTRAL_NS
    _type_info = [('ReceiverPhone', Unicode), ('ReceiverName', Unicode), ('SenderName', Unicode),
                  ('SenderPhone', Unicode), ('Message', Unicode)]


class Central(ServiceBase):
    @rpc(Unicode, Unicode, Unicode, Unicode, Unicode, _returns=ZorvanSubAccount)
    def RequestZorvanSubcentralAccount(ctx, Creator, Company, Email, Phone, YOSID):
        if Company == 'fout':
            raise Fault('Server', 'Bedrijf onbekend bij de centrale')
        if not Company:
            return ZorvanSubAccount(ResultCode=0, ResultMessage='Geen bedrijf')
        return ZorvanSubAccount(ResultCode=1, ResultMessage='OK', Login='sub-' + (YOSID or ''),
                                Password='pw-' + (Creator or ''), YOSID=YOSID)

    @rpc(_returns=ZorvanConfirmation)
    def CheckZorvanSoap(ctx):
        return ZorvanConfirmation(ResultCode=1, ResultMessage='OK')

    @rpc(Unicode, Unicode, Unicode, ZorvanSMS, _returns=ZorvanConfirmation)
    def SendZorvanSMS(ctx, Terminal, Logincode, Password, SMS):
        return ZorvanConfirmation(ResultCode=1, ResultMessage=(SMS.Message if SMS else None))


# ---- data service
class HeaderAuthenticate(ComplexModel):
    __namespace__ = DATA_NS
    reactid = Unicode


class ResultInfo(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [(n, Integer) for n in ('curpage', 'perpage', 'numpages', 'numresults', 'maxresults')]


class BusinessReference(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [(n, Unicode) for n in ('DossierNo', 'SubDossierNo', 'Tradename', 'Streetname', 'City')]


class BusinessReferenceArray(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('item', BusinessReference.customize(max_occurs='unbounded'))]


class BusinessReferencePagedResult(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('paging', ResultInfo), ('results', BusinessReferenceArray)]


DOSSIER_TEXTS = ('RegisterLetter', 'DossierNo', 'SubDossierNo', 'LegalformcodeText', 'EstablishmentHouseNoAddition',
                 'CorrespondencePostcode', 'CorrespondenceCity', 'CorrespondenceStreetname', 'TelephoneNo',
                 'Domainname')


class BusinessDossierV3(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [(n, Unicode) for n in DOSSIER_TEXTS] + [('EstablishmentHouseNo', Integer), ('Personnel', Integer)]


class BusinessDossierV3Array(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('item', BusinessDossierV3.customize(max_occurs='unbounded'))]


class BusinessDossierV3PagedResult(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('paging', ResultInfo), ('results', BusinessDossierV3Array)]


class InternationalFormattedAddress(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [(n, Unicode) for n in ('street', 'housenr', 'locality', 'postcode', 'organization', 'contact')]


class InternationalV2(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('address', InternationalFormattedAddress), ('element_match_status', Unicode)]


class InternationalV2Array(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('item', InternationalV2.customize(max_occurs='unbounded'))]


class InternationalAddressSearchV2Result(ComplexModel):
    __namespace__ = DATA_NS
    _type_info = [('validation_status', Unicode), ('result', InternationalV2Array), ('country_iso3', Unicode)]


def login_check(username, password):
    if username != 'gebruiker' or password != 'geheim':
        raise Fault('Client', 'Ongeldige gebruikersnaam of wachtwoord')
    return TOKEN


def session_check(ctx):
    header = ctx.in_header
    if header is None or header.reactid != TOKEN:
        raise Fault('Client', 'Geen geldige sessie')


class DataService(ServiceBase):
    __in_header__ = HeaderAuthenticate

    @rpc(Unicode, Unicode, _returns=Unicode, _out_variable_name='reactid')
    def login(ctx, username, password):
        return login_check(username, password)

    @rpc(Unicode, Unicode, Integer, _returns=BusinessReferencePagedResult, _out_variable_name='out')
    def businessSearchDossierNumber(ctx, dossierno, subdossierno, page):
        session_check(ctx)
        hits = []
        if dossierno == '12345678':
            hits = [BusinessReference(DossierNo='12345678', SubDossierNo='0000', Tradename='Taxi Centraal',
                                      Streetname='Stationsplein', City='Utrecht')]
        return BusinessReferencePagedResult(paging=ResultInfo(curpage=page, perpage=10, numpages=1,
                                                              numresults=len(hits), maxresults=len(hits)),
                                            results=BusinessReferenceArray(item=hits))

    @rpc(Unicode, Unicode, Integer, _returns=BusinessDossierV3PagedResult, _out_variable_name='out')
    def businessGetDossierV3(ctx, dossierno, subdossierno, page):
        session_check(ctx)
        d = BusinessDossierV3(RegisterLetter='R', DossierNo=dossierno, SubDossierNo=subdossierno,
                              LegalformcodeText='Besloten vennootschap', EstablishmentHouseNo=12,
                              EstablishmentHouseNoAddition='A', CorrespondencePostcode='3511CE',
                              CorrespondenceCity='Utrecht', CorrespondenceStreetname='Stationsplein',
                              TelephoneNo='0301234567', Domainname='taxicentraal.nl', Personnel=25)
        return BusinessDossierV3PagedResult(paging=ResultInfo(curpage=page, perpage=10, numpages=1,
                                                              numresults=1, maxresults=1),
                                            results=BusinessDossierV3Array(item=[d]))

    @rpc()
    def logout(ctx):
        session_check(ctx)


class DataServiceRpc(ServiceBase):
    __in_header__ = HeaderAuthenticate

    @rpc(Unicode, Unicode, _returns=Unicode, _out_variable_name='reactid')
    def login(ctx, username, password):
        return login_check(username, password)

    @rpc(Unicode, Unicode, Unicode, Unicode, Unicode, Unicode, Unicode, Unicode, Unicode, Unicode, Unicode,
         _returns=InternationalAddressSearchV2Result, _out_variable_name='out')
    def internationalAddressSearchV2(ctx, organization, building, street, housenr, pobox, locality, postcode,
                                     province, country, language, country_format):
        session_check(ctx)
        hits = []
        if street:
            hits = [InternationalV2(address=InternationalFormattedAddress(
                street=street.title(), housenr=housenr, locality='Antwerpen', postcode='2000',
                organization=organization, contact='Balie'), element_match_status='gevonden')]
        return InternationalAddressSearchV2Result(validation_status='ok', result=InternationalV2Array(item=hits),
                                                  country_iso3='BEL' if country == 'BE' else '')

    @rpc()
    def logout(ctx):
        session_check(ctx)


# ---- the insurer's gateway: one operation carrying the insurer's own message text
INSURER_NS = 'http://_external'


def kwp_answer(name, inner, status='200'):
    return ('<kwp version="1.0"><body><status>%s</status><action><name>%s</name>%s</action></body></kwp>'
            % (status, name, inner))


class Insurer(ServiceBase):
    @rpc(Unicode, _returns=Unicode, _out_variable_name='xmlRequestReturn')
    def xmlRequest(ctx, xml):
        import re
        name = (re.search(r'<name>(.*?)</name>', xml or '') or [None, ''])[1]
        if '<password>fout</password>' in (xml or ''):
            return kwp_answer(name, '<error>Onbekende gebruiker</error>', '500')
        if name == 'RetrieveProducts':
            return kwp_answer(name, '<products><product><id>1</id><name>Zittend ziekenvervoer</name></product>'
                                    '<product><id>2</id><name>Rolstoelvervoer</name></product></products>')
        if name in ('CreateTrip', 'UpdateTrip'):
            if 'FOUT' in xml:
                return kwp_answer(name, '<errors><error><error>Rit ligt in het verleden</error></error></errors>'
                                        '<code>E1</code><message>Niet verwerkt</message>')
            return kwp_answer(name, '<trip><id>4711</id><price>1000</price><code>OK</code>'
                                    '<message>Rit verwerkt</message></trip>')
        if name == 'SearchClient':
            return kwp_answer(name, '<clients><client><id>901</id><civiliannumber>12345678</civiliannumber>'
                                    '<clientnumber>5551</clientnumber><title>Mevr</title><initials>A.</initials>'
                                    '<firstname>Anna</firstname><fnp>de</fnp><lastname>O\'Brien, Jr</lastname>'
                                    '<gender>F</gender><birthdatetime>195003041200</birthdatetime><phone>0301111111</phone>'
                                    '<mobile>0612345678</mobile><comment></comment><combination>1</combination>'
                                    '<addresses><address><street>Dorpsstraat</street><city>Zeist</city><number>3</number>'
                                    '<numberextrainformation></numberextrainformation><zip>3701AA</zip>'
                                    '<countrycode>NL</countrycode></address></addresses></client></clients>')
        if name == 'searchAuthorisation':
            code = '99' if '<productID>9</productID>' in xml else '7'
            return kwp_answer(name, '<authorisations><authorisation><id>321</id><currentvalue>8</currentvalue>'
                                    '<initialvalue>10</initialvalue><typeid>1</typeid>'
                                    '<startdatetime>202601010000</startdatetime><enddatetime>202612310000</enddatetime>'
                                    '<declarationcode>%s</declarationcode><externalid>MA-77</externalid>'
                                    '<uzovicode>3311</uzovicode><civiliannumber>12345678</civiliannumber>'
                                    '<addresses><address><street>Ziekenhuisweg</street><city>Utrecht</city>'
                                    '<number>1</number><numberextrainformation></numberextrainformation>'
                                    '<zip>3584CX</zip><typeid>2</typeid><typename>Ziekenhuis</typename>'
                                    '<country>Nederland</country><countryiso2code>NL</countryiso2code>'
                                    '<poiddescription>UMC</poiddescription><municipality>Utrecht</municipality>'
                                    '<region>Utrecht</region></address></addresses>'
                                    '</authorisation></authorisations>' % code)
        if name == 'cancelTrip':
            return kwp_answer(name, '<trip><code>OK</code><message>Rit geannuleerd</message></trip>')
        return kwp_answer(name, '', '404')


def app(services, ns):
    return WsgiApplication(Application(services, tns=ns, name=services[0].__name__, in_protocol=Soap11(),
                                       out_protocol=Soap11()))


class Recorder:
    def __init__(self, folder, apps):
        self.folder, self.apps, self.count, self.lock = folder, apps, 0, threading.Lock()

    def handle(self, environ, start_response):
        length = int(environ.get('CONTENT_LENGTH') or 0)
        body = environ['wsgi.input'].read(length)
        path = environ.get('PATH_INFO', '')
        with self.lock:
            self.count += 1
            n = self.count
        with open(os.path.join(self.folder, '%d.json' % n), 'w') as f:
            json.dump({'path': path, 'action': environ.get('HTTP_SOAPACTION', ''),
                       'body': body.decode('utf-8', 'replace')}, f)
        target = self.apps.get(path)
        if target is None:
            start_response('404 Not Found', [('Content-Type', 'text/plain')])
            return [b'no such service']
        if path == '/dataservicerpc' and b'encodingStyle' not in body:
            # This binding only takes section-5 encoded requests.
            start_response('500 Internal Server Error', [('Content-Type', 'text/xml')])
            return [b'<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">'
                    b'<soap:Body><soap:Fault><faultcode>soap:Client</faultcode>'
                    b'<faultstring>rpc/encoded verwacht</faultstring></soap:Fault></soap:Body></soap:Envelope>']
        environ['wsgi.input'] = io.BytesIO(body)
        return target(environ, start_response)


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dir', required=True)
    args = parser.parse_args()
    recorder = Recorder(args.dir, {'/central': app([Central], CENTRAL_NS),
                                   '/dataservice': app([DataService], DATA_NS),
                                   '/dataservicerpc': app([DataServiceRpc], DATA_NS),
                                   '/insurer': app([Insurer], INSURER_NS)})
    server = make_server('127.0.0.1', 0, recorder.handle, handler_class=QuietHandler)
    print(server.server_port, flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == '__main__':
    main()
